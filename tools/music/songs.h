// The soundtrack: four songs of one dark, driving electronic palette. Each composer
// function writes a whole song; the file extension chooses the format.
#pragma once

#include <vector>

#include "module.h"

struct Song {
  const char* file;  // name inside data/music/: .mod or .xm
  Module (*compose)();
};

const std::vector<Song>& Songs();
