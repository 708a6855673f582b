// The browser tests run on Linux only; the Windows build of the tests has no use for this.
#ifndef _WIN32
#include "web_page.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "game_process.h"
#include "game_screens.h"
#include "test_files.h"

// Handed to posix_spawn so that the driver inherits this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Keeps the end of the text, where the latest messages of a log stand.
std::string Tail(const std::string& text, size_t chars) {
  return text.size() <= chars ? text : "..." + text.substr(text.size() - chars);
}
}  // namespace

std::string WebDistDir() {
  std::string d = VORTIQ_WEB_DIST;
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

// Starts the driver as a child process with its stdin and stdout on pipes. The constructor cannot
// return an error, so a failure is only recorded through Fail. `dir` must end in '/', as file
// names are appended to it directly.
WebPage::WebPage(const std::string& dir) : dir_(dir) {
  // A driver that died must give a failed command here, not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  // O_CLOEXEC keeps this process's pipe ends out of the driver. If the driver inherited the write
  // end of its own stdin, it would never see that input end. The copies dup2 makes on 0 and 1 do
  // not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    Fail("no pipes for the driver");
    return;
  }
  const std::string profile = dir + "profile/";
  std::filesystem::create_directories(profile);
  std::vector<std::string> argv = {VORTIQ_NODE, VORTIQ_CDP_DRIVER, "--profile", profile};
  std::vector<char*> args;
  // args points into the strings of argv, so argv must stay unchanged until the spawn; the null
  // pointer ends the list.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // A file needs no one to drain it, as a pipe would, and Fail can read it back at any time.
  posix_spawn_file_actions_addopen(&actions, 2, (dir + "driver-stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: while this process held a write end of the output pipe,
  // read would never report that the driver had ended.
  close(in[0]);
  close(out[1]);
  toDriver_ = in[1];
  fromDriver_ = out[0];
  if (rc != 0) {
    // Makes Send refuse commands and sends the destructor down the branch that only closes the
    // pipes.
    pid_ = -1;
    Fail(std::string("cannot start ") + VORTIQ_NODE);
    return;
  }
  // The driver's first line says whether its browser came up.
  std::string greeting;
  // rfind with position 0 matches only at the start of the line.
  if (!ReadLine(greeting, 60) || greeting.rfind("ok", 0) != 0)
    Fail("the driver did not start its browser: " + greeting);
}

WebPage::~WebPage() {
  if (pid_ > 0) {
    // A broken driver is not asked to quit, as that could cost another 15 seconds of waiting.
    if (!broken_) Send("quit", nullptr, 15);
    close(toDriver_);  // a driver whose input ends quits too
    const auto end = Clock::now() + std::chrono::seconds(10);
    int st = 0;
    // With WNOHANG, waitpid returns 0 while the driver runs and its pid once it has ended and been
    // reaped.
    while (waitpid(pid_, &st, WNOHANG) != pid_) {
      if (Clock::now() >= end) {
        // SIGTERM lets it end its browser; SIGKILL after that leaves nothing of ours waiting.
        kill(pid_, SIGTERM);
        SleepSeconds(2);
        kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this blocking wait ends, and it leaves no zombie.
        waitpid(pid_, &st, 0);
        break;
      }
      SleepSeconds(0.05);
    }
  } else if (toDriver_ >= 0) {
    close(toDriver_);
  }
  if (fromDriver_ >= 0) close(fromDriver_);
}

// Always returns false, so callers can write `return Fail(...)`. Only the latest failure is kept.
bool WebPage::Fail(const std::string& why) {
  failure_ = why;
  const std::string err = ReadFile(dir_ + "driver-stderr.txt");
  if (!err.empty()) failure_ += "\ndriver's stderr: " + Tail(err, 2000);
  return false;
}

// One read may bring part of a line or several lines. What follows the newline stays in buffered_
// for the next call, so the buffer is searched before the pipe is polled.
bool WebPage::ReadLine(std::string& line, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const size_t nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fromDriver_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fromDriver_, chunk, sizeof chunk);
    if (n <= 0) return false;  // the driver ended
    buffered_.append(chunk, static_cast<size_t>(n));
  }
}

// One line out, one line back. The command must not contain a newline, which would make it two
// commands and put later answers out of step.
bool WebPage::Send(const std::string& command, std::string* answer, double seconds) {
  if (broken_ || pid_ <= 0) return Fail("no driver for: " + command);
  const std::string line = command + "\n";
  if (write(toDriver_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    broken_ = true;
    return Fail("the driver took no command: " + command);
  }
  std::string reply;
  if (!ReadLine(reply, seconds)) {
    // A late answer would be taken for the reply to the next command, so after a timeout no more
    // commands are sent. A reply other than "ok" came in step and leaves the driver usable.
    broken_ = true;
    return Fail("no answer from the driver within " + std::to_string(seconds) +
                " s to: " + Tail(command, 200));
  }
  if (reply.rfind("ok", 0) != 0) return Fail(Tail(command, 200) + ": " + reply);
  // "ok 12.5" gives "12.5"; a bare "ok" gives an empty answer.
  if (answer) *answer = reply.size() > 3 ? reply.substr(3) : "";
  return true;
}

bool WebPage::Open(const std::string& dist, int w, int h, double dpr, bool mobile) {
  // The folder is served once and its address kept, so `dist` counts only until the first success;
  // later calls just open the page again with a new size.
  if (url_.empty() && !Send("serve " + dist, &url_)) return false;
  width_ = w;
  height_ = h;
  std::ostringstream c;
  c << "open " << url_ << "index.html " << w << " " << h << " " << dpr << (mobile ? " mobile" : "");
  return Send(c.str(), nullptr, 90);
}

bool WebPage::Reload() { return Send("reload", nullptr, 90); }

double WebPage::WaitForConsole(const std::string& regex, double seconds, std::string* line) {
  std::string answer;
  // The driver gets the limit itself, and the pipe waits 30 seconds longer, so that its own report
  // of a timeout can arrive without the connection being marked broken.
  if (!Send("wait-console " + regex + " " + std::to_string(seconds), &answer, seconds + 30))
    return -1;
  const size_t space = answer.find(' ');
  // The answer is a number, a space and the console line: "3.2 ready now" returns 3.2 and sets
  // line to "ready now".
  if (line) *line = space == std::string::npos ? "" : answer.substr(space + 1);
  return std::atof(answer.c_str());
}

std::vector<std::string> WebPage::ConsoleLines() {
  std::string json;
  std::vector<std::string> lines;
  if (!Send("console", &json)) return lines;
  // A JSON array of strings: only the escapes JSON.stringify writes.
  std::string cur;
  bool inString = false;
  // Outside a string, everything but an opening quote is skipped, which covers the brackets and
  // commas.
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (!inString) {
      if (c == '"') inString = true;
      continue;
    }
    if (c == '"') {
      lines.push_back(cur);
      cur.clear();
      inString = false;
    } else if (c == '\\' && i + 1 < json.size()) {
      // Stepping over the escaped character here keeps an escaped quote from ending the string.
      const char e = json[++i];
      switch (e) {
        case 'n':
          cur += '\n';
          break;
        case 't':
          cur += '\t';
          break;
        case 'r':
          cur += '\r';
          break;
        case 'u':
          // The tests read ASCII; anything else stands as '?'.
          if (i + 4 < json.size()) {
            const unsigned code = std::stoul(json.substr(i + 1, 4), nullptr, 16);
            cur += code < 0x80 ? static_cast<char>(code) : '?';
            i += 4;
          }
          break;
        default:
          cur += e;  // '"', '\\', '/'
      }
    } else {
      cur += c;
    }
  }
  return lines;
}

// The script must be a single line, as a newline ends the command. The result comes back as JSON,
// so a string still has its quotes.
bool WebPage::Eval(const std::string& js, std::string& json) { return Send("eval " + js, &json); }

bool WebPage::Shot(const std::string& path, TShot& shot) {
  return Send("shot " + path) && shot.Load(path);
}

// Brings the view's rectangle to 640 x 480, so the coordinates in a TLook hold for any window size
// or pixel ratio. On failure `shot` keeps its earlier content.
bool WebPage::Capture(TShot& shot) {
  if (!Shot(shotPath(), raw_)) return false;
  const TRect v = view();
  const bool plain = v.x == 0 && v.y == 0 && v.w == 640 && v.h == 480;
  shot = plain ? raw_ : raw_.Scaled(v, 640, 480);
  return true;
}

// Copies the file of the latest Capture. Errors in the copying itself are ignored, so a missing
// screenshot does not fail the test.
void WebPage::Keep(const std::string& name) const {
  std::error_code ec;
  std::filesystem::copy_file(shotPath(), ArtifactDir("web") + name + ".png",
                             std::filesystem::copy_options::overwrite_existing, ec);
}

bool WebPage::WaitForScreen(const TLook& look, TShot& shot, double seconds) {
  // Gives up at once when the driver breaks, instead of waiting out the seconds.
  return WaitForLook([this](TShot& s) { return Capture(s); }, [this] { return !broken_; }, look,
                     shot, seconds);
}

::testing::AssertionResult WebPage::ShowsScreen(const TLook& look, TShot& shot, double seconds) {
  if (WaitForScreen(look, shot, seconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (shot.empty() ? "no screenshot: " + failure_ : Describe(shot, look));
}

// Clicks up to three times, waiting up to 20 seconds after each for `to`.
bool WebPage::ClickUntil(float worldX, float worldY, const TLook& from, const TLook& to,
                         TShot& shot) {
  for (int i = 0; i < 3; ++i) {
    Click(worldX, worldY);
    // Takes the pointer off the clicked spot before the screen is compared.
    MoveTo(600, 420);
    if (WaitForScreen(to, shot, 20)) return true;
    // Clicks again only while `from` still shows; on any other screen a repeated click could set
    // off something else.
    if (!Capture(shot) || !Matches(shot, from)) return false;
  }
  return false;
}

std::string WebPage::At(int px, int py) const {
  const TRect v = Letterbox(width_, height_);
  // The centre of the frame's pixel, in CSS pixels of the viewport.
  char xy[64];
  // The added 0.5 aims at the middle of the pixel: with v at 0, 0 and 1280 wide, px 10 gives 10.5
  // * 1280 / 640 = 21.00.
  std::snprintf(xy, sizeof xy, "%.2f %.2f", v.x + (px + 0.5) * v.w / 640.0,
                v.y + (py + 0.5) * v.h / 480.0);
  return xy;
}

bool WebPage::MoveTo(int px, int py) { return Send("mouse move " + At(px, py)); }

bool WebPage::Click(float worldX, float worldY, bool right) {
  return Send("mouse click " + At(PixelX(worldX), PixelY(worldY)) + (right ? " right" : ""));
}

bool WebPage::Key(const std::string& name) { return Send("key " + name); }

// Start and end use the same point, and the end is sent only if the start succeeded.
bool WebPage::Tap(float worldX, float worldY) {
  const std::string at = At(PixelX(worldX), PixelY(worldY));
  return Send("touch start " + at) && Send("touch end " + at);
}

bool WebPage::Swipe(int px0, int py0, int px1, int py1, int steps) {
  return Send("swipe " + At(px0, py0) + " " + At(px1, py1) + " " + std::to_string(steps));
}

// The selector is put inside a single-quoted script string, so it must not contain a single quote
// itself.
bool WebPage::ClickOpensFileChooser(const std::string& selector, std::string& mode) {
  std::string at;
  if (!Eval("(() => { const r = document.querySelector('" + selector +
                "').getBoundingClientRect(); return (r.left + r.width / 2) + ' ' + (r.top + "
                "r.height / 2); })()",
            at))
    return false;
  // Eval returned a JSON string; this cuts off the quotes around it, leaving the "x y" of the
  // element's centre.
  return Send("chooser " + at.substr(1, at.size() - 2), &mode);
}

// Paths are joined by spaces without quoting, so a path with a space in it looks the same as two
// paths. The same holds for DropFiles.
bool WebPage::GiveFiles(const std::string& selector, const std::vector<std::string>& paths) {
  std::string c = "files " + selector;
  for (const std::string& p : paths) c += " " + p;
  return Send(c);
}

bool WebPage::DropFiles(int px, int py, const std::vector<std::string>& paths) {
  std::string c = "drop " + At(px, py);
  for (const std::string& p : paths) c += " " + p;
  return Send(c);
}
#endif  // _WIN32
