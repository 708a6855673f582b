// The page around the game (joined to the front of the game's script): the canvas, the
// site's storage under /persist, pictures handed to the page, full screen by a double tap, and
// the line shown when the game has ended. The game reaches this through Module.vortiqPage.
Module['canvas'] = document.getElementById('canvas');
Module['vortiqPage'] = (function () {
  var page = {
    storageUp: false,
    storageTrouble: '',
    syncing: false,
    syncAgain: false,
    givenFolders: [],
    givenCount: 0
  };

  // The player's files live in the site's IndexedDB; they are read back before the game starts.
  page.mountStorage = function () {
    FS.mkdir('/persist');
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      page.storageTrouble = 'this browser gives the page no storage';
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/persist');
    } catch (e) {
      page.storageTrouble = 'the storage could not be opened (' + e + ')';
      return;
    }
    addRunDependency('vortiq-storage');
    FS.syncfs(true, function (err) {
      if (err) {
        page.storageTrouble = 'the storage could not be read (' + (err.message || err) + ')';
      } else {
        page.storageUp = true;
      }
      removeRunDependency('vortiq-storage');
    });
  };

  // A file name as the page may use it: no folders, nothing unprintable.
  function safeName(name, n) {
    var base = String(name).split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, '');
    if (base === '' || base === '.' || base === '..') base = 'picture-' + n;
    return base;
  }

  // Every file goes into a new folder of its own batch; the game scans it like a picture folder.
  page.givePictures = function (files) {
    if (!files || files.length === 0) return;
    var folder = '/given-pictures-' + (++page.givenCount) + '/';
    FS.mkdir(folder);
    var left = files.length;
    Array.prototype.forEach.call(files, function (file, i) {
      file.arrayBuffer().then(function (bytes) {
        FS.writeFile(folder + safeName(file.name, i), new Uint8Array(bytes));
      }, function () {}).finally(function () {
        if (--left === 0) page.givenFolders.push(folder);
      });
    });
  };

  page.showEnded = function () {
    var note = document.getElementById('note');
    note.textContent = 'Vortiq Arena has ended. Reload the page to play again.';
    note.hidden = false;
    document.getElementById('pictures').hidden = true;
  };

  // The scene: the largest 4:3 rectangle of the page, centred; black bars around it.
  function sceneRect() {
    var w = window.innerWidth, h = window.innerHeight;
    var sw = Math.min(w, h * 4 / 3), sh = sw * 3 / 4;
    return { x: (w - sw) / 2, y: (h - sh) / 2, w: sw, h: sh };
  }

  // The button sits in a bar, never on the scene, where it would take the game's clicks; a
  // page without a bar wide enough has only the key.
  function placeButton(button) {
    var s = sceneRect();
    var fits = s.x >= button.offsetWidth + 16 || s.y >= button.offsetHeight + 16;
    button.style.visibility = fits ? 'visible' : 'hidden';
  }

  function wirePage() {
    var canvas = Module['canvas'];
    var button = document.getElementById('pictures');
    var input = document.getElementById('picture-files');
    button.hidden = false;
    placeButton(button);
    window.addEventListener('resize', function () { placeButton(button); });
    button.addEventListener('click', function () { input.click(); canvas.focus(); });
    // F9 opens the same chooser from the keyboard (a key press lets a page open one).
    window.addEventListener('keydown', function (e) {
      if (e.key !== 'F9' || e.repeat) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      input.click();
    }, true);
    input.addEventListener('change', function () {
      page.givePictures(input.files);
      input.value = '';
      canvas.focus();
    });
    document.addEventListener('dragover', function (e) { e.preventDefault(); });
    document.addEventListener('drop', function (e) {
      e.preventDefault();
      if (e.dataTransfer) page.givePictures(e.dataTransfer.files);
    });
    // A double tap on the bars beside or above the scene (4:3, centred) switches full screen;
    // on the scene itself a tap belongs to the game.
    var lastTap = 0;
    canvas.addEventListener('touchend', function (e) {
      if (e.changedTouches.length !== 1 || e.touches.length !== 0) return;
      var t = e.changedTouches[0];
      var s = sceneRect();
      var x = t.clientX - s.x, y = t.clientY - s.y;
      if (x >= 0 && x < s.w && y >= 0 && y < s.h) { lastTap = 0; return; }
      var now = Date.now();
      if (now - lastTap < 350) {
        lastTap = 0;
        if (document.fullscreenElement) document.exitFullscreen();
        else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
      } else {
        lastTap = now;
      }
    });
    canvas.focus();
  }

  Module['preRun'] = (Module['preRun'] || []).concat([page.mountStorage]);
  Module['postRun'] = (Module['postRun'] || []).concat([wirePage]);
  return page;
})();
