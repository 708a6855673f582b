// The browser page's side of plat_system: where the game and the player's files are, the
// site's storage behind them, the console beside the log, and pictures handed to the page.
// The page's script (packaging/web/vortiq-page.js) mounts the storage at /persist and reads
// it back before main() runs; each tab is its own game, so there is no single-copy rule and
// no quit signal.
#include <emscripten.h>

#include <string>

#include "plat_system.h"
#include "web_fullscreen.h"

namespace {
// The data the build packs into the page sits here, as beside an installed game's program.
constexpr const char* kProgram = "/vortiq-arena/vortiq-arena";
}  // namespace

// Sends the files under /persist to the site's database. One sync at a time: a change made
// while one runs is sent by another right after it.
EM_JS(void, vortiq_sync_storage, (), {
  var page = Module.vortiqPage;
  if (!page || !page.storageUp) return;
  if (page.syncing) { page.syncAgain = true; return; }
  page.syncing = true;
  FS.syncfs(false, function(err) {
    page.syncing = false;
    if (err) {
      page.storageUp = false;
      page.storageTrouble = "the browser refused to store the files (" + (err.message || err) + ")";
      console.warn("Vortiq Arena: " + page.storageTrouble);
      return;
    }
    if (page.syncAgain) { page.syncAgain = false; _vortiq_resync(); }
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void vortiq_resync() { vortiq_sync_storage(); }

EM_JS(char*, vortiq_storage_trouble, (), {
  var page = Module.vortiqPage;
  var t = page ? page.storageTrouble : "the page's script did not run";
  return t ? stringToNewUTF8(t) : 0;
});

EM_JS(void, vortiq_console_line, (const char* line), {
  console.log("Vortiq Arena: " + UTF8ToString(line));
});

// The folder the page put the last pictures in, as a new C string; 0 when none came.
EM_JS(char*, vortiq_take_pictures, (), {
  var page = Module.vortiqPage;
  if (!page || !page.givenFolders || page.givenFolders.length == 0) return 0;
  return stringToNewUTF8(page.givenFolders.shift());
});

namespace {
std::string TakeCString(char* s) {
  if (!s) return {};
  std::string out(s);
  free(s);
  return out;
}
}  // namespace

std::string PlatExecutablePath() { return kProgram; }

std::string PlatUserDir(PlatUserDirKind kind) {
  switch (kind) {
    case PlatUserDirKind::Config: return "/persist/config/";
    case PlatUserDirKind::Data: return "/persist/data/";
    case PlatUserDirKind::State: break;
  }
  // The log of the page's run: the console has it too, and it need not outlive the page.
  return "/tmp/state/";
}

const char* PlatUserFolderName() { return "vortiq-arena"; }

const char* PlatPlayerFilesHelp() {
  return "  settings, scores and the game in progress: this site's storage in the browser\n"
         "  log       the browser's console\n";
}

void PlatFilesChanged() { vortiq_sync_storage(); }

std::string PlatStorageTrouble() { return TakeCString(vortiq_storage_trouble()); }

void PlatEchoLogLine(const std::string& line) { vortiq_console_line(line.c_str()); }

bool PlatTakeGivenPictures(std::string& folder) {
  folder = TakeCString(vortiq_take_pictures());
  return !folder.empty();
}

// Every tab plays its own game on the shared files; the newest save of a file wins.
bool PlatAcquireSingleInstance() { return true; }
bool PlatSignalRunningInstance() { return false; }
bool PlatTakeBringToFront() { return false; }
void PlatReleaseSingleInstance() {}

// A page gets no signals; its close is the page's own leave.
void PlatCatchQuitSignals() {}
bool PlatQuitSignalsCaught() { return false; }
bool PlatTakeQuitSignal() { return false; }
bool PlatQuitSignalMarked() { return false; }

EM_JS(int, vortiq_set_full_screen, (int on), {
  var root = document.documentElement;
  if (!root.requestFullscreen) return 0;
  var asked = on ? root.requestFullscreen() : document.exitFullscreen();
  if (asked && asked.catch) asked.catch(function (e) { console.warn("Vortiq Arena: " + e); });
  return 1;
});

EM_JS(int, vortiq_is_full_screen, (), { return document.fullscreenElement ? 1 : 0; });

bool WebSetFullScreen(bool on) {
  if (on == WebIsFullScreen()) return true;
  return vortiq_set_full_screen(on ? 1 : 0) != 0;
}

bool WebIsFullScreen() { return vortiq_is_full_screen() != 0; }
