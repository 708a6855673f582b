#include "game_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game_picture_worker.h"
#include "game_state.h"

TDynStrings PictureList;
int32_t PictureIndex = 0;
TGLName GamePicture = 0;

namespace {
TPictureWorker Worker;
// The player's folder the list was scanned from; empty for the game's own pictures and for a
// list set by other means.
std::string PlayerFolder;

std::string OwnPictureFolder() { return ProgramDir + "data/images/default/"; }

// One line for the player, on stderr and in the log.
void Tell(const std::string& text) {
  Log(text);
  std::fprintf(stderr, "%s\n", text.c_str());
}

void ScanFolder(const std::string& dir, TDynStrings& into) {
  struct Mask {
    const char* pattern;
    const char* label;
  };
  static const Mask kMasks[] = {
      {"*.jp*g", "Found JPG image: "}, {"*.bmp", "Found BMP image: "}, {"*.tga", "Found TGA image: "},
      {"*.png", "Found PNG image: "},  {"*.webp", "Found WebP image: "},
  };
  for (const Mask& m : kMasks) {
    for (const std::string& name : FindFiles(dir, m.pattern)) {
      const std::string path = dir + name;
      Log(m.label + path);
      into.push_back(path);
    }
  }
}

// The game's own pictures in place of a folder that gave none; the default picture when even
// those are missing.
void UseOwnPictures() {
  PlayerFolder.clear();
  PictureList.clear();
  if (PathKind(OwnPictureFolder()) == TPathKind::Directory) ScanFolder(OwnPictureFolder(), PictureList);
  if (PictureList.empty()) PictureList.push_back(ProgramDir + "data/texs/default.jpg");
}

void FolderGivesNothing(const std::string& folder, const std::string& why) {
  Tell("Picture folder " + folder + " " + why + "; playing with the game's own pictures");
  UseOwnPictures();
}

// Makes the prepared picture the current one: the old texture goes, each picture tried before
// it gets its decoder's line, the new one is uploaded. `wanted` is the index asked for.
void Show(TPreparedPicture p, int32_t wanted) {
  if (GamePicture != 0) DeleteTexture(GamePicture);
  for (const TPictureFailure& f : p.Failures) {
    Log("loading texture: " + f.Path);
    ReportImageResult(f.Result, f.Kind, f.Path);
  }
  if (p.Index < 0) {
    PictureIndex = wanted;
    return;
  }
  Log("loading texture: " + PictureList[p.Index]);
  GamePicture = UploadImage(p.Image);
  PictureIndex = p.Index;
}

int32_t Count() { return static_cast<int32_t>(PictureList.size()); }

// Pictures handed over during the run, waiting for the next game; the first ones take the
// place of the pictures the list had.
TDynStrings givenWaiting;
std::string givenFolder;  // the last folder handed over
bool givenJoined = false;  // some have joined the list

void JoinGivenPictures() {
  if (givenWaiting.empty()) return;
  if (!givenJoined) PictureList.clear();
  givenJoined = true;
  PictureList.insert(PictureList.end(), givenWaiting.begin(), givenWaiting.end());
  givenWaiting.clear();
  PlayerFolder = givenFolder;
  SortPictures();
}

// The picture after the current one, prepared on the worker while the round is played.
void PrepareNext() {
  if (PictureList.empty()) return;
  Worker.Request(PictureList, (PictureIndex + 1) % Count(), Count());
}

// The first usable picture from `first` on; a player's folder in which none is usable gives
// way to the game's own pictures.
void ShowFirstUsable(int32_t first) {
  Worker.Cancel();
  TPreparedPicture p = PrepareFirstUsable(PictureList, first, Count());
  const bool nothingUsable = p.Index < 0 && !PlayerFolder.empty();
  const std::string folder = PlayerFolder;
  Show(std::move(p), first);
  if (nothingUsable) {
    FolderGivesNothing(folder, "holds no picture the game can read");
    PictureIndex = 0;
    Show(PrepareFirstUsable(PictureList, 0, Count()), 0);
  }
}
}  // namespace

void ClearPictures() {
  Worker.Cancel();
  PictureList.clear();
  PlayerFolder.clear();
  givenWaiting.clear();
  givenJoined = false;
}

void ScanPictures(const std::string& dir) {
  Log("Trace image directory: " + dir);
  const bool own = dir == OwnPictureFolder();
  PlayerFolder = own ? std::string() : dir;
  const TPathKind kind = PathKind(dir);
  if (kind == TPathKind::Directory) ScanFolder(dir, PictureList);
  if (!PictureList.empty()) return;
  if (own) {
    PictureList.push_back(ProgramDir + "data/texs/default.jpg");
  } else {
    FolderGivesNothing(dir, kind == TPathKind::Missing ? "does not exist"
                            : kind == TPathKind::Other ? "is not a folder"
                                                           : "holds no JPEG, PNG, WebP, BMP or TGA picture");
  }
}

void SortPictures() { std::sort(PictureList.begin(), PictureList.end()); }

void AddGivenPictures(const std::string& folder) {
  Log("Trace image directory: " + folder);
  TDynStrings found;
  if (PathKind(folder) == TPathKind::Directory) ScanFolder(folder, found);
  if (found.empty()) {
    Tell("The pictures handed over hold no JPEG, PNG, WebP, BMP or TGA picture");
    return;
  }
  givenWaiting.insert(givenWaiting.end(), found.begin(), found.end());
  givenFolder = folder;
}

void ShufflePictures() {
  JoinGivenPictures();
  const uint32_t count = static_cast<uint32_t>(PictureList.size());
  for (uint32_t i = 0; i < count; ++i) {
    const auto picked = PictureList.begin() + RandomInt(count);
    std::rotate(picked, picked + 1, PictureList.end());
  }
  PictureIndex = 0;
  if (PictureList.empty()) {
    LoadPicture(0);
    return;
  }
  ShowFirstUsable(0);
  PrepareNext();
}

void LoadPicture(int32_t index) {
  Worker.Cancel();
  if (GamePicture != 0) DeleteTexture(GamePicture);
  if (index < 0 || index >= Count()) return;
  // A file that cannot be decoded leaves 0 here, never the name just deleted.
  Show(PrepareFirstUsable(PictureList, index, 1), index);
}

std::string CurrentPictureName() {
  if (PictureIndex < 0 || PictureIndex >= Count()) return {};
  const std::string& path = PictureList[PictureIndex];
  if (path.compare(0, ProgramDir.size(), ProgramDir) == 0) return path.substr(ProgramDir.size());
  return path;
}

bool ResumePicture(const std::string& name) {
  JoinGivenPictures();  // a picture handed over again after a reload is the saved game's
  const std::string path =
      FilePath(name).is_relative() ? ProgramDir + name : name;
  const auto at = std::find(PictureList.begin(), PictureList.end(), path);
  const bool found = at != PictureList.end();
  int32_t index = 0;
  if (found) {
    index = static_cast<int32_t>(at - PictureList.begin());
  } else {
    Log("The saved game's picture " + name + " is gone; playing on with the next picture");
    for (int32_t i = 0; i < Count(); ++i)
      if (PictureList[i] > path) {
        index = i;
        break;
      }
  }
  if (PictureList.empty()) {
    LoadPicture(0);
    return found;
  }
  ShowFirstUsable(index);
  PrepareNext();
  return found;
}

bool NextPictureReady() { return Worker.Ready(); }

void AdvancePicture() {
  const int32_t next = PictureList.empty() ? 0 : (PictureIndex + 1) % Count();
  if (Worker.HasRequest(PictureList, next)) {
    TPreparedPicture p = Worker.Take();
    if (p.Index < 0 && !PlayerFolder.empty())
      ShowFirstUsable(next);  // nothing in the folder decodes (any more): says so, falls back
    else
      Show(std::move(p), next);
  } else if (!PictureList.empty()) {
    ShowFirstUsable(next);
  } else {
    LoadPicture(next);
  }
  PictureChangePending = false;
  Log(IntToStr(PictureIndex));
  PrepareNext();
}
