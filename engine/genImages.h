// genImages: the image decoders (BMP, TGA, JPEG) as pure functions from file bytes to pixels.
// They know nothing of GL or the log: genTextures reports the result and uploads the pixels,
// and tests and fuzzers call them directly on bytes.
//
// Every decoder stays inside the bytes it is given and the buffer it fills, whatever the
// bytes hold, and leaves `out` empty when it refuses the file. Files the game does not serve are refused with a result saying why; nothing is
// allocated for an image before the file has shown it can hold that many pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Decoded pixels: 8-bit channels in R, G, B(, A) order, rows tightly packed, bottom row first.
struct TImage {
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t Channels = 0;  // 3 or 4
  std::vector<uint8_t> Pixels;
};

// Why a file was refused. Each value has one log text (genTextures).
enum class TImageResult : uint8_t {
  Ok,
  OpenFailed,       // the file could not be opened
  BmpShortPalette,  // fewer palette bytes than the header announces
  BmpBadData,       // pixel data short, or a layout the decoder does not serve
  JpegFailed,       // libjpeg refused the data (damaged, truncated, unsupported)
  TgaNotTrueColour, // image type neither 2 nor 10
  TgaColourMapped,
  TgaDepth,         // neither 24 nor 32 bits
  TgaShortData,     // header or pixel data short, or a zero size
  TgaPacketRead,    // the packet data of an RLE file could not be read from the disk
};

// Larger images are refused: no picture or sheet of the game comes near, and a hostile header
// must not make the decoder reserve gigabytes.
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 25;

// BMP: uncompressed 24-bit, stored bottom row first; pixel data read right after the palette,
// rows padded to 4 bytes as BMP writers store them.
TImageResult DecodeBMP(std::span<const uint8_t> file, TImage& out);
// TGA: image type 2 (raw) or 10 (run-length encoded), 24 or 32 bits, pixel data from byte 18.
// Whatever follows the pixels (a font's metrics block) is never read as pixels.
TImageResult DecodeTGA(std::span<const uint8_t> file, TImage& out);
// JPEG: decoded to RGB (greyscale gives R = G = B), handed out as RGBA with alpha 255.
// A file that ends early or whose image data is damaged is refused rather than shown with
// grey patches.
TImageResult DecodeJPEG(std::span<const uint8_t> file, TImage& out);

enum class TImageKind : uint8_t { None, BMP, JPEG, TGA };
// By the path's ending, ASCII case ignored: .bmp; .jpg/.jpeg; .tga/.fnt (fonts are TGA sheets).
TImageKind ImageKindOf(const std::string& path);

enum class TReadResult : uint8_t { Ok, OpenFailed, Incomplete };
// The whole file into `bytes`; Incomplete when fewer bytes arrived than the file's size.
TReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Reads the whole file and runs the decoder of `kind` on it (kind None: OpenFailed, nothing read).
TImageResult DecodeImageFile(const std::string& path, TImageKind kind, TImage& out);
