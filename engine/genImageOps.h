// genImageOps: operations on decoded pixels. The box filter that gluBuild2DMipmaps applies to a
// side that is not a power of two and the power of two it scales a side to, the centred window
// of a given shape (a picture cropped to fill the field), and the eight EXIF orientations.
// Pure functions of pixels; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The power of two gluBuild2DMipmaps scales a side to: the nearest one, 3 x 2^k going up.
uint32_t MipmapSide(uint32_t v);

// Area-weighted box filter from w x h to outW x outH, channels interleaved. `stride` is the
// distance in bytes between the starts of two source rows (w x channels for a whole image,
// more for a window of a larger one).
std::vector<uint8_t> ScaleImage(const uint8_t* src, size_t stride, uint32_t w, uint32_t h,
                                uint32_t channels, uint32_t outW, uint32_t outH);

// The centred window of shape `aspect` (width / height) inside a w x h image: the whole width
// or the whole height, the other side cut evenly. An image within 1% of that shape keeps
// every pixel, so pictures painted for it are not nibbled by rounding.
struct TWindow {
  uint32_t X = 0, Y = 0, Width = 0, Height = 0;
};
TWindow CentredWindow(uint32_t w, uint32_t h, double aspect);

// Reverses the order of `rows` rows of `stride` bytes in place.
void FlipRows(uint8_t* base, size_t stride, uint32_t rows);

// Pixels stored top row first, as JPEG and WebP hand them out, turned into the picture as seen
// (EXIF orientation 1 to 8; anything else counts as 1) and stored bottom row first. Orientations
// 5 to 8 exchange width and height, which come back in `w` and `h`.
std::vector<uint8_t> OrientedBottomUp(std::vector<uint8_t> topFirst, uint32_t& w, uint32_t& h,
                                      uint32_t channels, uint8_t orientation);
