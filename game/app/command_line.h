// command_line: what the program's arguments ask for, read before anything else starts, and
// the texts the program answers with on the terminal. Kept apart from the start-up so the
// rules can be checked without a window, a log or a lock.
//
//   vortiq-arena [PICTURE-FOLDER]   play (with the pictures of that folder)
//   -h, --help                      usage on stdout, exit 0
//   --version                       name and version on stdout, exit 0
//   any other argument beginning with '-' is unknown: usage on stderr, exit 2
//   --                              what follows is a folder even if it begins with '-'
// Only the first folder counts; further ones are ignored.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

struct TCommandLine {
  enum class Action { Play, Help, Version, UnknownOption };
  Action action = Action::Play;
  std::string pictureDir;  // as given; empty for the game's own pictures
  std::string unknown;     // the unknown option
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);  // without argv[0]

// How each device starts lines and pauses in play, in the words the usage, the manual page and
// the README all use.
struct TControlLine {
  const char* device;  // "Mouse", "Keys", "Pad", "Touch"
  const char* words;
};
std::span<const TControlLine> PlayControls();

std::string UsageText();
std::string VersionText();
// What a second copy says after asking the running one to come to the front.
std::string SecondCopyText(bool answered);

// Answers Help, Version and UnknownOption on out / err and returns the exit status; -1 for
// Play, which is the game's to run.
int AnswerCommandLine(const TCommandLine& cl, std::ostream& out, std::ostream& err);
