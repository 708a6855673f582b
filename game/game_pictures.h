// game_pictures: the pictures the pieces reveal. The picture directory is scanned once when the
// game scene is built (JPEG, then BMP, then TGA names, ASCII case ignored) and the list sorted
// byte-wise; every game shuffles it and starts with its first picture, every won round moves
// on by one, wrapping at the end. One picture texture exists at a time (GamePicture); the old
// one is deleted before the next is loaded. Main thread; loading needs the GL context.
#pragma once

#include <cstdint>
#include <string>

#include "genTextures.h"
#include "genUtils.h"

extern TDynStrings PictureList;  // full paths
extern int32_t PictureIndex;
// Texture of PictureList[PictureIndex]; 0 before the first game and whenever that file could
// not be decoded (pieces then draw nothing).
extern TGLName GamePicture;

// Logs the directory and every picture found; an empty result gives the default picture
// data/texs/default.jpg beside the program.
void ScanPictures(const std::string& dir);
void SortPictures();
// count times: the path at RandomInt(count) moves to the end; then the first one is loaded.
void ShufflePictures();
void LoadPicture(int32_t index);  // out of range (an empty list): GamePicture becomes 0
// After a won round: the next picture (wrapping), PictureChangePending cleared, index logged.
void AdvancePicture();
