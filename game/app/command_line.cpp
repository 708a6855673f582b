#include "command_line.h"

#include <ostream>

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine cl;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && !a.empty() && a[0] == '-') {
      if (a == "-h" || a == "--help") {
        cl.action = TCommandLine::Action::Help;
      } else if (a == "--version") {
        if (cl.action == TCommandLine::Action::Play) cl.action = TCommandLine::Action::Version;
      } else {
        cl.action = TCommandLine::Action::UnknownOption;
        cl.unknown = a;
        return cl;
      }
    } else if (cl.pictureDir.empty()) {
      cl.pictureDir = a;
    }
  }
  return cl;
}

std::string UsageText() {
  return "Usage: vortiq-arena [PICTURE-FOLDER]\n"
         "       vortiq-arena -h | --help | --version\n"
         "\n"
         "Balls bounce in a field: split it with lines, trap the balls, reveal the picture.\n"
         "\n"
         "  PICTURE-FOLDER  reveal the pictures of this folder (JPEG, PNG, WebP, BMP, TGA)\n"
         "                  instead of the game's own\n"
         "  -h, --help      show this help and exit\n"
         "      --version   show the name and version and exit\n"
         "      --          end of the options: a folder may then begin with '-'\n"
         "\n"
         "Files: a game you built or unpacked keeps them beside itself: the settings in\n"
         "data/default.cfg, the high scores in data/user/top10.dat, the log of the last run in\n"
         "log.txt. An installed game keeps them in your folders:\n"
         "  settings  $XDG_CONFIG_HOME/vortiq-arena/default.cfg (else ~/.config/...)\n"
         "  scores    $XDG_DATA_HOME/vortiq-arena/top10.dat (else ~/.local/share/...)\n"
         "  log       $XDG_STATE_HOME/vortiq-arena/log.txt (else ~/.local/state/...)\n"
         "\n"
         "Keys:\n"
         "  left mouse button     start a vertical line\n"
         "  right mouse button    start a horizontal line\n"
         "  Escape, P, Pause      pause the game and resume it\n"
         "  F11, Alt+Enter        switch between window and full screen\n"
         "In menus:\n"
         "  Up, Down, Tab         move the highlight (Shift+Tab back)\n"
         "  Return, Space         choose the highlighted item\n"
         "  Left, Right           move a slider, switch the high-score table\n"
         "  Escape                back\n"
         "  Y, N                  answer a question\n";
}

std::string VersionText() { return std::string("Vortiq Arena ") + VORTIQ_VERSION + "\n"; }

std::string SecondCopyText(bool answered) {
  return answered ? "Vortiq Arena is already running: brought it to the front.\n"
                  : "Vortiq Arena is already running but did not answer.\n";
}

int AnswerCommandLine(const TCommandLine& cl, std::ostream& out, std::ostream& err) {
  switch (cl.action) {
    case TCommandLine::Action::Help: out << UsageText(); return 0;
    case TCommandLine::Action::Version: out << VersionText(); return 0;
    case TCommandLine::Action::UnknownOption:
      err << "vortiq-arena: unknown option " << cl.unknown << "\n\n" << UsageText();
      return 2;
    case TCommandLine::Action::Play: break;
  }
  return -1;
}
