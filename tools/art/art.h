// The baker's catalogue: every file it writes, with the format it is written in and the
// painter that makes its pixels. Paths are relative to the game's data directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

enum class FileKind { Tga24, Tga24Rle, Tga32, Tga32Rle, Bmp, Jpeg };

struct Asset {
  std::string path;
  FileKind kind;
  std::function<Canvas()> paint;
};

std::vector<Asset> TextureAssets();   // data/texs: the texture list's files and the loading images
std::vector<Asset> TutorialAssets();  // data/texs: the tutorial's illustrations
std::vector<Asset> PictureAssets();   // data/images/default and the default picture
