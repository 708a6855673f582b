// The program's main block. The command line is answered first (help and version need no
// window and must not touch a running copy's files); then the single-copy check comes before
// anything touches the files of the program directory, so a second copy never truncates the
// running copy's log or writes its configuration.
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

int main(int argc, char** argv) {
  const TCommandLine cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cl.action != TCommandLine::Action::Play)
    return AnswerCommandLine(cl, std::cout, std::cerr);
  if (!PlatAcquireSingleInstance()) {
    const bool answered = PlatSignalRunningInstance();
    std::cerr << SecondCopyText(answered);
    return answered ? 0 : 1;
  }
  UtilsStartup();
  SettingsStartup();
  SetGameHooks(GameHooks());
  PictureDirArg = cl.pictureDir.empty() ? std::string() : NativePath(cl.pictureDir);
  ProgramMain();
  SettingsShutdown();
  UtilsShutdown();
  PlatReleaseSingleInstance();
  return 0;
}
