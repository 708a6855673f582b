#!/usr/bin/env node
// Drives a headless Chromium over the DevTools protocol for the browser build's tests, with
// Node's own library only. The browser speaks over --remote-debugging-pipe: we write to its
// fd 3 and read its fd 4, each message JSON and a NUL byte.
//
//   node cdp-driver.js [--browser <path>] [--profile <dir>]
//
// The first line out is "ok <browser version>" once the browser is up. Then one command a
// line in, one answer a line out: "ok ..." or "error <why>". Coordinates are CSS pixels of
// the viewport; screenshots are device pixels. Every press, release, key and touch waits two
// animation frames before its answer.
//   serve <dir>                              ok <url>   a static server on 127.0.0.1
//   open <url> <width> <height> [dpr] [mobile]
//   reload
//   wait-console <regex> <seconds>           ok <seconds since the load began> <line>
//   console                                  ok [lines since the last call, as JSON]
//   shot <png-path>                          ok <width> <height>
//   eval <js>                                ok <the value as JSON>
//   init-script <js>                         runs before each later page's own scripts
//   mouse move|down|up|click <x> <y> [left|right]
//   key <name>                               Down, Return, Escape, Space, F11, a, 7, ...
//   touch start|move|end <x> <y>
//   swipe <x0> <y0> <x1> <y1> <steps>
//   files <selector> <path>...              paths without spaces
//   drop <x> <y> <path>...                   files dropped on the page there
//   chooser <x> <y>                          ok <mode>   a click there opens a file chooser
//   quit
// The profile (--user-data-dir, where the site's storage lives) is a fresh temporary one
// removed at the end unless given.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const readline = require('readline');

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
}

// Debian's chromium-headless-shell, else the full browser in its headless mode.
function findBrowser() {
  const given = option('--browser');
  if (given) return { exe: given, args: [] };
  const onPath = (name) => (process.env.PATH || '').split(':').some((d) => d && fs.existsSync(path.join(d, name)));
  if (onPath('chromium-headless-shell')) return { exe: 'chromium-headless-shell', args: [] };
  return { exe: 'chromium', args: ['--headless=new'] };
}

const ownProfile = !option('--profile');
const profile = option('--profile') || fs.mkdtempSync(path.join(os.tmpdir(), 'cdp-profile-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- The browser and its protocol -----------------------------------------------------------

const pending = new Map();  // id -> the promise of a call waiting for its answer
const listeners = [];       // called with every event
const browser = findBrowser();
const chrome = childProcess.spawn(browser.exe, browser.args.concat([
  '--remote-debugging-pipe', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  // The browsers' own autoplay rule (sound only after a click, key or tap), as players have it.
  '--no-sandbox', '--no-first-run',
  '--no-default-browser-check', '--hide-scrollbars', '--mute-audio',
  '--user-data-dir=' + profile, '--window-size=1280,1024', 'about:blank']), {
  stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
  detached: true  // its own process group: the wrapper script's child ends with it
});
let browserEnded = null;
let browserErr = '';
chrome.stderr.on('data', (d) => { browserErr = (browserErr + d).slice(-4000); });
chrome.on('error', (e) => {
  process.stdout.write('error cannot start ' + browser.exe + ': ' + e.message + '\n');
  finish(1);
});
chrome.on('exit', (code, signal) => {
  browserEnded = 'the browser ended (' + (signal || code) + '): ' + browserErr.trim().split('\n').pop();
  for (const p of pending.values()) p.reject(new Error(browserEnded));
  pending.clear();
});

const toBrowser = chrome.stdio[3], fromBrowser = chrome.stdio[4];
let nextId = 1;
let sessionId;
let buffered = Buffer.alloc(0);

fromBrowser.on('data', (chunk) => {
  buffered = Buffer.concat([buffered, chunk]);
  for (let end; (end = buffered.indexOf(0)) >= 0;) {
    const msg = JSON.parse(buffered.subarray(0, end).toString('utf8'));
    buffered = buffered.subarray(end + 1);
    if (msg.id !== undefined && pending.has(msg.id)) {
      const p = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) p.reject(new Error(msg.error.message + (msg.error.data ? ' ' + msg.error.data : '')));
      else p.resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners.slice()) l(msg);
    }
  }
});

// One protocol call to the page's session (or the browser's with toBrowserItself).
function send(method, params = {}, toBrowserItself = false, timeoutMs = 60000) {
  if (browserEnded) return Promise.reject(new Error(browserEnded));
  const id = nextId++;
  const msg = { id, method, params };
  if (!toBrowserItself) msg.sessionId = sessionId;
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      pending.delete(id);
      reject(new Error(method + ' got no answer in ' + timeoutMs / 1000 + ' s'));
    }, timeoutMs);
    pending.set(id, {
      resolve: (r) => { clearTimeout(timer); resolve(r); },
      reject: (e) => { clearTimeout(timer); reject(e); }
    });
    toBrowser.write(JSON.stringify(msg) + '\0');
  });
}

// Resolves with the first event of that method in our session.
function nextEvent(method, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => { drop(); reject(new Error('no ' + method + ' in ' + timeoutMs / 1000 + ' s')); }, timeoutMs);
    const l = (msg) => {
      if (msg.method === method && msg.sessionId === sessionId) { drop(); resolve(msg.params); }
    };
    const drop = () => { clearTimeout(timer); listeners.splice(listeners.indexOf(l), 1); };
    listeners.push(l);
  });
}

// ---- The page's console ---------------------------------------------------------------------

const lines = [];    // every console line and uncaught exception of the page
let unread = 0;      // lines[unread..] are what `console` answers next
let loadFrom = 0;    // lines[loadFrom..] came since the last open or reload
let loadStart = Date.now();

function remoteText(arg) {
  if (arg.type === 'string') return arg.value;
  if (arg.value !== undefined) return JSON.stringify(arg.value);
  return arg.description || arg.type;
}

listeners.push((msg) => {
  if (msg.sessionId !== sessionId) return;
  if (msg.method === 'Runtime.consoleAPICalled') {
    const text = msg.params.args.map(remoteText).join(' ');
    lines.push({ text: msg.params.type === 'log' ? text : msg.params.type + ': ' + text, at: Date.now() });
  } else if (msg.method === 'Runtime.exceptionThrown') {
    const d = msg.params.exceptionDetails;
    lines.push({ text: 'exception: ' + (d.exception ? d.exception.description : d.text), at: Date.now() });
  } else if (msg.method === 'Inspector.targetCrashed') {
    lines.push({ text: 'crash: the page crashed', at: Date.now() });
  }
});

// ---- Commands -------------------------------------------------------------------------------

const mime = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.css': 'text/css', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.ico': 'image/x-icon'
};

function serve(dir) {
  const root = path.resolve(dir);
  if (!fs.statSync(root).isDirectory()) throw new Error(dir + ' is not a folder');
  const server = http.createServer((req, res) => {
    let file;
    try {
      file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': mime[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve('http://127.0.0.1:' + server.address().port + '/'));
  });
}

async function navigate(start) {
  loadFrom = lines.length;
  loadStart = Date.now();
  const loaded = nextEvent('Page.loadEventFired', 60000);
  await start();
  await loaded;
}

const keys = {
  Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40],
  Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39],
  Return: ['Enter', 'Enter', 13, '\r'], Escape: ['Escape', 'Escape', 27],
  Space: [' ', 'Space', 32, ' '], Tab: ['Tab', 'Tab', 9], BackSpace: ['Backspace', 'Backspace', 8]
};
function keyOf(name) {
  if (keys[name]) return keys[name];
  const f = /^F([1-9]|1[0-2])$/.exec(name);
  if (f) return [name, name, 111 + Number(f[1])];
  if (/^[a-z]$/.test(name)) return [name, 'Key' + name.toUpperCase(), name.toUpperCase().charCodeAt(0), name];
  if (/^[0-9]$/.test(name)) return [name, 'Digit' + name, name.charCodeAt(0), name];
  throw new Error('no key named ' + name);
}

// Two animation frames: the game's loop reads the input once a frame, and a press, a release
// or a touch that shared a frame with the next event would be lost (a release and a move away
// in one frame is a release off the item).
const frames = () => send('Runtime.evaluate', {
  expression: 'new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))',
  awaitPromise: true
}, false, 10000).catch(() => {});

function numbers(args, count) {
  const n = args.slice(0, count).map(Number);
  if (n.length < count || n.some(Number.isNaN)) throw new Error('wants ' + count + ' numbers');
  return n;
}

let heldBits = 0, heldButton = 'none';  // the mouse's buttons held now
let touchOn = false;
async function touch(type, points) {
  if (!touchOn) {
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    touchOn = true;
  }
  await send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 0 })) });
  await frames();
}

const commands = {
  async serve(rest) { return serve(rest); },

  async open(rest) {
    const [url, w, h, dpr, mobile] = rest.split(/\s+/);
    const [width, height] = numbers([w, h], 2);
    const isMobile = mobile === 'mobile';
    // The screen as large as the viewport: full screen then covers what the page had.
    await send('Emulation.setDeviceMetricsOverride', {
      width, height, screenWidth: width, screenHeight: height,
      deviceScaleFactor: Number(dpr) || 1, mobile: isMobile
    });
    if (isMobile) {
      await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      touchOn = true;
    }
    await navigate(() => send('Page.navigate', { url }).then((r) => {
      if (r.errorText) throw new Error(url + ': ' + r.errorText);
    }));
    return '';
  },

  async reload() {
    await navigate(() => send('Page.reload', {}));
    return '';
  },

  async 'wait-console'(rest) {
    const at = rest.lastIndexOf(' ');
    if (at < 0) throw new Error('wants <regex> <seconds>');
    const re = new RegExp(rest.slice(0, at));
    const end = Date.now() + numbers([rest.slice(at + 1)], 1)[0] * 1000;
    for (;;) {
      const hit = lines.slice(loadFrom).find((l) => re.test(l.text));
      if (hit) return ((hit.at - loadStart) / 1000).toFixed(2) + ' ' + hit.text;
      if (Date.now() > end) throw new Error('no console line matched ' + re);
      if (browserEnded) throw new Error(browserEnded);
      await sleep(50);
    }
  },

  async console() {
    const out = lines.slice(unread).map((l) => l.text);
    unread = lines.length;
    return JSON.stringify(out);
  },

  async shot(file) {
    if (!file) throw new Error('wants a path');
    const r = await send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(r.data, 'base64');
    fs.writeFileSync(file, png);
    return png.readUInt32BE(16) + ' ' + png.readUInt32BE(20);
  },

  // Runs before any script of every page loaded from now on (a browser without storage, say).
  async 'init-script'(js) {
    if (!js) throw new Error('wants a script');
    await send('Page.addScriptToEvaluateOnNewDocument', { source: js });
    return '';
  },

  async eval(js) {
    const r = await send('Runtime.evaluate', { expression: js, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(d.exception ? d.exception.description : d.text);
    }
    return JSON.stringify(r.result.value === undefined ? null : r.result.value);
  },

  async mouse(rest) {
    const [what, ...args] = rest.split(/\s+/);
    const [x, y] = numbers(args, 2);
    const button = args[2] === 'right' ? 'right' : 'left';
    const bit = button === 'right' ? 2 : 1;
    // A move while a button is held is a drag of that button.
    const event = (type) => send('Input.dispatchMouseEvent', {
      type, x, y, button: type === 'mouseMoved' ? heldButton : button, buttons: heldBits, clickCount: 1
    });
    const press = () => { heldBits |= bit; heldButton = button; return event('mousePressed').then(frames); };
    const release = () => { heldBits &= ~bit; heldButton = 'none'; return event('mouseReleased').then(frames); };
    if (what === 'move') await event('mouseMoved');
    else if (what === 'down') await press();
    else if (what === 'up') await release();
    else if (what === 'click') {
      await event('mouseMoved');
      await press();
      await release();
    } else throw new Error('mouse wants move, down, up or click');
    return '';
  },

  async key(name) {
    const [key, code, keyCode, text] = keyOf(name);
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await send('Input.dispatchKeyEvent', text ? { type: 'keyDown', text, unmodifiedText: text, ...base }
                                             : { type: 'rawKeyDown', ...base });
    await frames();
    await send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
    await frames();
    return '';
  },

  async touch(rest) {
    const [what, ...args] = rest.split(/\s+/);
    const [x, y] = numbers(args, 2);
    const type = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[what];
    if (!type) throw new Error('touch wants start, move or end');
    await touch(type, type === 'touchEnd' ? [] : [[x, y]]);
    return '';
  },

  async swipe(rest) {
    const [x0, y0, x1, y1, steps] = numbers(rest.split(/\s+/), 5);
    await touch('touchStart', [[x0, y0]]);
    for (let i = 1; i <= steps; ++i) {
      await touch('touchMove', [[x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps]]);
    }
    await touch('touchEnd', []);
    return '';
  },

  async files(rest) {
    const [selector, ...files] = rest.split(/\s+/);
    if (files.length === 0) throw new Error('wants <selector> <path>...');
    for (const f of files) if (!fs.existsSync(f)) throw new Error('no file ' + f);
    const { root } = await send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await send('DOM.querySelector', { nodeId: root.nodeId, selector });
    if (!nodeId) throw new Error('nothing on the page matches ' + selector);
    await send('DOM.setFileInputFiles', { nodeId, files: files.map((f) => path.resolve(f)) });
    return '';
  },

  // Files dragged from the desktop and dropped at x, y (CSS pixels).
  async drop(rest) {
    const [x, y] = numbers(rest.split(/\s+/), 2);
    const files = rest.split(/\s+/).slice(2);
    if (files.length === 0) throw new Error('wants <x> <y> <path>...');
    for (const f of files) if (!fs.existsSync(f)) throw new Error('no file ' + f);
    const data = { items: [], files: files.map((f) => path.resolve(f)), dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await send('Input.dispatchDragEvent', { type, x, y, data });
    }
    return '';
  },

  // The chooser is caught, never shown: the click's page must open it within 5 s.
  async chooser(rest) {
    const [x, y] = numbers(rest.split(/\s+/), 2);
    await send('Page.setInterceptFileChooserDialog', { enabled: true });
    try {
      const opened = nextEvent('Page.fileChooserOpened', 5000);
      opened.catch(() => {});  // a failed click answers first
      await commands.mouse('click ' + x + ' ' + y);
      return (await opened).mode;
    } finally {
      await send('Page.setInterceptFileChooserDialog', { enabled: false });
    }
  },

  async quit() {
    await send('Browser.close', {}, true, 10000).catch(() => {});
    quitting = true;
    return '';
  }
};

let quitting = false;
function finish(code) {
  try { process.kill(-chrome.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
  if (ownProfile) fs.rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}

async function start() {
  const { product } = await send('Browser.getVersion', {}, true, 30000);
  const { targetInfos } = await send('Target.getTargets', {}, true);
  const page = targetInfos.find((t) => t.type === 'page');
  const targetId = page ? page.targetId : (await send('Target.createTarget', { url: 'about:blank' }, true)).targetId;
  ({ sessionId } = await send('Target.attachToTarget', { targetId, flatten: true }, true));
  await send('Page.enable');
  await send('Runtime.enable');
  await send('Inspector.enable').catch(() => {});
  return product;
}

function answer(promise) {
  return promise.then((text) => 'ok' + (text ? ' ' + text : ''),
                      (e) => 'error ' + String(e.message || e).replace(/\s+/g, ' '));
}

// Commands run one after another, in the order they came.
let queue = answer(start()).then((greeting) => {
  process.stdout.write(greeting + '\n');
  if (greeting.startsWith('error')) finish(1);
});
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  queue = queue.then(async () => {
    const m = /^\s*(\S+)\s*(.*)$/.exec(line);
    if (!m) return;
    const run = commands[m[1]];
    const reply = await answer(run ? Promise.resolve().then(() => run(m[2].trim()))
                                   : Promise.reject(new Error('no command ' + m[1])));
    process.stdout.write(reply + '\n', () => { if (quitting) finish(0); });
  });
}).on('close', () => { queue.then(() => finish(0)); });
process.on('SIGTERM', () => finish(1));
