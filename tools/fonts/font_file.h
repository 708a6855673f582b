// The game's font file: the glyph sheet as a run-length encoded 32-bit TGA, then the metrics
// block (int32 LastIndex, int32 FirstChar, int32 Spacing, LastIndex + 1 records of six
// floats), then the block's offset M as the last 4 bytes; all little-endian.
#pragma once

#include <string>

#include "glyph_sheet.h"

// False when the file cannot be written.
bool WriteFontFile(const std::string& path, const BakedFont& font);
