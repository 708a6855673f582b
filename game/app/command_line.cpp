/*
 * Turns the program's arguments into one action and an optional picture folder, and builds the
 * texts that answer them. ParseCommandLine prints nothing: its result goes to AnswerCommandLine,
 * which writes the help, version or error text to the streams it is given and returns an exit
 * code, or -1 when the game should be played. One table of controls feeds both the help text and
 * PlayControls, so the two can't drift apart.
 */
#include "command_line.h"

#include <ostream>
#include <string>

#include "plat_system.h"

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine cl;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    // The first "--" is dropped and ends the options; a second one is then taken as a folder name.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && !a.empty() && a[0] == '-') {
      if (a == "-h" || a == "--help") {
        cl.action = TCommandLine::Action::Help;
      } else if (a == "--version") {
        // Help outranks version in either order: "-h --version" and "--version -h" both end as
        // Help.
        if (cl.action == TCommandLine::Action::Play) cl.action = TCommandLine::Action::Version;
      } else {
        // An unknown option ends the parse at once and replaces a help or version request found
        // before it. A lone "-" also lands here.
        cl.action = TCommandLine::Action::UnknownOption;
        cl.unknown = a;
        return cl;
      }
    } else if (cl.pictureDir.empty()) {
      // The first non-empty folder is kept and later ones are ignored without an error.
      cl.pictureDir = a;
    }
  }
  return cl;
}

namespace {
constexpr TControlLine kPlayControls[] = {
    {"Mouse",
     "left mouse button: a vertical line; right mouse button (or Ctrl + left mouse button): "
     "a horizontal line"},
    {"Keys", "arrows move the cursor; Z: a vertical line; X: a horizontal line; P or Escape: pause"},
    {"Pad", "stick or d-pad moves the cursor; A: a vertical line; B: a horizontal line; Start: pause"},
    {"Touch",
     "swipe up or down: a vertical line; swipe left or right: a horizontal line; tap: the last "
     "direction again; two fingers: pause"},
};

// `words` after an indent of `indent` columns, broken at spaces so no line passes 79.
std::string Wrapped(const std::string& words, size_t indent) {
  // The first line gets no indent, since the caller has already filled those columns with the
  // label.
  std::string out, line;
  for (size_t at = 0; at < words.size();) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    // The 1 is the joining space. With indent 10 the Mouse text has 65 characters up to "+", and
    // "left" would make 10 + 65 + 1 + 4 = 80, so it starts a new line. A word too long for any
    // line is put on its own line unbroken.
    if (!line.empty() && indent + line.size() + 1 + word.size() > 79) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out + line + "\n";
}
}  // namespace

std::span<const TControlLine> PlayControls() { return kPlayControls; }

std::string UsageText() {
  std::string controls;
  for (const TControlLine& c : kPlayControls) {
    std::string device = std::string("  ") + c.device;
    // Pads the label to the column where Wrapped indents its further lines, so both 10s must
    // match. A device name over 8 letters would be cut.
    device.resize(10, ' ');
    controls += device + Wrapped(c.words, 10);
  }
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
         "data/default.cfg, the high scores in data/user/top10.dat, a game in progress in\n"
         "data/user/resume.dat, the log of the last run in log.txt. An installed game keeps\n"
         "them in your folders:\n" +
         std::string(PlatPlayerFilesHelp()) +
         "\n"
         "Controls in play:\n" +
         controls +
         "  Escape, P, Pause      pause the game and resume it\n"
         "  F11, Alt+Enter        switch between window and full screen\n"
         "In menus (keys, or a pad's d-pad or stick, A and B; a tap chooses an item):\n"
         "  Up, Down, Tab         move the highlight (Shift+Tab back)\n"
         "  Return, Space, A      choose the highlighted item\n"
         "  Left, Right           move a slider, switch the high-score table\n"
         "  Escape, B             back\n"
         "  Y, N                  answer a question\n"
         "A name for the top 10 with a pad: Up and Down change the letter at the caret,\n"
         "Right adds a letter, Left takes one away, A confirms.\n";
}

std::string VersionText() { return std::string("Vortiq Arena ") + VORTIQ_VERSION + "\n"; }

std::string SecondCopyText(bool answered) {
  return answered ? "Vortiq Arena is already running: brought it to the front.\n"
                  : "Vortiq Arena is already running but did not answer.\n";
}

// An unknown option gives 2 and writes to err, leaving out untouched.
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
