// game_options: the player's game options. Read from the settings store at start-up (with the
// high-score tables), four of them stored back at the end. The picture folder given on the
// command line, when there is one, wins over the configured one.
#pragma once

#include <string>

extern bool AutoContinue;  // next picture after a won round without a click
extern bool ShowPopups;    // score pop-ups on the field
extern std::string MusicDir;
extern std::string PicDir;  // always ends with '/' when not empty
// The picture folder from the command line (already a native path), or empty.
extern std::string PictureDirArg;

void LoadGameOptions();  // high-score tables, then the options
void StoreGameOptions();  // the four options into the settings store
// The four options stored and the settings file written now, as at exit.
void KeepGameOptions();
