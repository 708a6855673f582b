/*
 * Moves the player's options between the settings store and the globals the game reads.
 * LoadGameOptions needs PictureDirArg set beforehand; StoreGameOptions puts back the volumes and
 * switches but not the folders, and KeepGameOptions also writes the file.
 */
#include "game_options.h"

#include "genSettings.h"
#include "genSounds.h"
#include "genUtils.h"
#include "high_scores.h"

bool AutoContinue = true;
bool ShowPopups = true;
std::string MusicDir;
std::string PicDir;
std::string PictureDirArg;

void LoadGameOptions() {
  LoadHighScores();
  GENSoundsVolume = static_cast<uint8_t>(GetIntSetting("GENSoundsVolume", 100));
  GENMusicVolume = static_cast<uint8_t>(GetIntSetting("GENMusicVolume", 100));
  // Any nonzero value means on, so the default of 100 and a stored 1 agree.
  AutoContinue = GetIntSetting("genAutochange", 100) != 0;
  ShowPopups = GetIntSetting("genSEP", 100) != 0;
  MusicDir = NativePath(GetStringSetting("genMusicDir", ProgramDir + "data/music/"));
  PicDir = PictureDirArg.empty()
               ? NativePath(GetStringSetting("genPicDir", ProgramDir + "data/images/default/"))
               : PictureDirArg;
  // ScanPictures joins folder and file name without adding a slash.
  if (!PicDir.empty() && PicDir.back() != '/') PicDir += '/';
}

void KeepGameOptions() {
  StoreGameOptions();
  SaveConfig(UserFiles.settings);
}

void StoreGameOptions() {
  SetSetting(IntSetting("GenSoundsVolume", GENSoundsVolume));
  SetSetting(IntSetting("GenMusicVolume", GENMusicVolume));
  SetSetting(IntSetting("genSEP", ShowPopups ? 1 : 0));
  SetSetting(IntSetting("genAutochange", AutoContinue ? 1 : 0));
}
