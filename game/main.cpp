// The program's main block. The single-copy check comes before anything touches the files of
// the program directory, so a second copy never truncates the running copy's log or writes
// its configuration.
#include "game_settings.h"
#include "genSettings.h"
#include "genUtils.h"
#include "genWindow.h"
#include "plat_system.h"

int main(int argc, char** argv) {
  if (!PlatAcquireSingleInstance()) {
    PlatSignalRunningInstance();
    return 0;
  }
  UtilsStartup();
  SettingsStartup();
  SetGameHooks(GameHooks());
  ProgramMain(argc, argv);
  SettingsShutdown();
  UtilsShutdown();
  PlatReleaseSingleInstance();
  return 0;
}
