// The program's main block. The command line is answered first (help and version need no
// window and must not touch a running copy's files); then the single-copy check comes before
// anything touches the files of the program directory, so a second copy never truncates the
// running copy's log or writes its configuration. Without a display the game says so in one
// line and ends with status 1, its files as it found them.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "game_options.h"
#include "game_startup.h"
#include "genSettings.h"
#include "genUtils.h"
#include "genWindow.h"
#include "plat_system.h"

namespace {
// stderr and the log; the player started the game from somewhere that has no screen.
void SayNoDisplay(const std::string& display) {
  const std::string line =
      display.empty()
          ? "Vortiq Arena needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set)"
          : "Vortiq Arena cannot open the display " + display;
  std::cerr << line << std::endl;
  Log(line);
}
}  // namespace

int main(int argc, char** argv) {
  const TCommandLine cl = ParseCommandLine(PlatArguments(argc, argv));
  if (cl.action != TCommandLine::Action::Play) {
    PlatAttachConsole();
    return AnswerCommandLine(cl, std::cout, std::cerr);
  }
  if (!PlatAcquireSingleInstance()) {
    const bool answered = PlatSignalRunningInstance();
    if (PlatAttachConsole())
      std::cerr << SecondCopyText(answered);
    else
      PlatMessageBox("Vortiq Arena", SecondCopyText(answered));
    return answered ? 0 : 1;
  }
  UtilsStartup();
  SettingsStartup();
  TGENGameHooks hooks = GameHooks();
  hooks.noDisplay = SayNoDisplay;
  SetGameHooks(hooks);
  PictureDirArg = cl.pictureDir.empty() ? std::string() : NativePath(cl.pictureDir);
  const int status = ProgramMain();
  // Without a display no setting was loaded into the game; a save would only write the
  // window placement of a screen that is not there.
  if (status != kGENNoDisplay) SettingsShutdown();
  UtilsShutdown();
  PlatReleaseSingleInstance();
  return status;
}
