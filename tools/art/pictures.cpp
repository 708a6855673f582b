#include "art.h"
std::vector<Asset> PictureAssets() { return {}; }
