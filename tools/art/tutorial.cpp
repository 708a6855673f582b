#include "art.h"
std::vector<Asset> TutorialAssets() { return {}; }
