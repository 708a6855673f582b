/*
 * Keeps the list of picture paths and the one GL texture made from it. ScanPictures fills the list
 * and SortPictures gives it a fixed order; ShufflePictures then starts a game and AdvancePicture
 * moves on after a won round. Both end in LoadPicture, where GamePicture is replaced.
 */
#include "game_pictures.h"

#include <algorithm>

#include "game_state.h"
#include "plat_system.h"

TDynStrings PictureList;
int32_t PictureIndex = 0;
TGLName GamePicture = 0;

void ScanPictures(const std::string& dir) {
  Log("Trace image directory: " + dir);
  struct Mask {
    const char* pattern;
    const char* label;
  };
  static const Mask kMasks[] = {
      {"*.jp*g", "Found JPG image: "},
      {"*.bmp", "Found BMP image: "},
      {"*.tga", "Found TGA image: "},
  };
  for (const Mask& m : kMasks) {
    for (const std::string& name : PlatFindFiles(dir, m.pattern)) {
      // Plain joining, so dir has to end with a slash.
      const std::string path = dir + name;
      Log(m.label + path);
      PictureList.push_back(path);
    }
  }
  if (PictureList.empty()) PictureList.push_back(ProgramDir + "data/texs/default.jpg");
}

void SortPictures() { std::sort(PictureList.begin(), PictureList.end()); }

void ShufflePictures() {
  const uint32_t count = static_cast<uint32_t>(PictureList.size());
  // With A, B, C a pick of 0 gives B, C, A: the entries behind the picked one close up.
  for (uint32_t i = 0; i < count; ++i) {
    const auto picked = PictureList.begin() + RandomInt(count);
    std::rotate(picked, picked + 1, PictureList.end());
  }
  PictureIndex = 0;
  LoadPicture(0);
}

void LoadPicture(int32_t index) {
  if (GamePicture != 0) DeleteTexture(GamePicture);
  GamePicture = 0;
  if (index < 0 || index >= static_cast<int32_t>(PictureList.size())) return;
  // A file that cannot be decoded leaves 0 here, never the name just deleted.
  LoadTexture(PictureList[index], GamePicture);
}

void AdvancePicture() {
  PictureIndex += 1;
  // With three pictures, index 2 becomes 3 and wraps to 0.
  if (PictureIndex == static_cast<int32_t>(PictureList.size())) PictureIndex = 0;
  LoadPicture(PictureIndex);
  PictureChangePending = false;
  Log(IntToStr(PictureIndex));
}
