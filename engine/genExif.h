// genExif: the one EXIF field the game reads, the orientation a camera records for a photo it
// stored on its side. Reads the APP1 segment a JPEG carries: "Exif\0\0", then a TIFF header
// (either byte order) and IFD0. Pure; any thread.
#pragma once

#include <cstdint>
#include <span>

// The orientation tag (0x0112) of IFD0, 1 to 8. 1 (as stored) when the segment is not EXIF, is
// damaged, or holds no valid orientation. Never reads outside `segment`.
uint8_t ExifOrientation(std::span<const uint8_t> segment);
