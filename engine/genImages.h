// genImages: the image decoders (BMP, TGA, JPEG, and for the player's own pictures PNG and
// WebP) as pure functions from file bytes to pixels. They know nothing of GL or the log:
// genTextures reports the result and uploads the pixels, and tests and fuzzers call them
// directly on bytes. They hold no state, so any thread may run them.
//
// Every decoder stays inside the bytes it is given and the buffer it fills, whatever the
// bytes hold, and leaves `out` empty when it refuses the file. Files the game does not serve
// are refused with a result saying why; nothing is allocated for an image before the file has
// shown it can hold that many pixels.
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
  PngFailed,        // libpng refused the data
  WebpFailed,       // libwebp refused the data (damaged, animated)
  TooLarge,         // undamaged, but more pixels than the game takes even scaled down
};

// Larger images are refused: no picture or sheet of the game comes near, and a hostile header
// must not make the decoder reserve gigabytes.
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 25;

// What the caller makes of the image: the centred window of shape Aspect (width / height; 0:
// the whole image) scaled to Width x Height. Decoders that can scale while decoding (JPEG in
// steps of 1/8, WebP freely) go down to the smallest size at which that window still covers
// Width x Height, so a 48-megapixel photo never exists at full size. All zero: full size.
struct TDecodeTarget {
  uint32_t Width = 0, Height = 0;
  double Aspect = 0;
};

// BMP, uncompressed, as today's tools write it: pixels from the file header's data offset;
// information headers of 40, 52, 56, 108 or 124 bytes; bottom row first, or top row first for
// a negative height; 24-bit, 32-bit (plain or bit-fields, alpha dropped), 16-bit (555, or 565
// and others by bit-fields), 8-, 4- and 1-bit palettes. Rows padded to 4 bytes. Always RGB.
TImageResult DecodeBMP(std::span<const uint8_t> file, TImage& out);
// TGA: image type 2 (raw) or 10 (run-length encoded), 24 or 32 bits, pixel data from byte 18.
// Rows are stored bottom row first unless bit 5 of the image descriptor says top row first;
// bit 4 says right to left. Whatever follows the pixels (a font's metrics block) is never read
// as pixels.
TImageResult DecodeTGA(std::span<const uint8_t> file, TImage& out);
// JPEG: decoded to RGB (greyscale gives R = G = B; CMYK and YCCK are converted, Adobe's
// inverted CMYK included), turned as its EXIF orientation says, handed out as RGBA with alpha
// 255. A file that ends early or whose image data is damaged is refused rather than shown with
// grey patches.
TImageResult DecodeJPEG(std::span<const uint8_t> file, TImage& out, const TDecodeTarget& target = {});
// PNG: every colour type and bit depth, interlaced or not; 16-bit channels scaled to 8 bits,
// alpha dropped (the picture is opaque). RGB.
TImageResult DecodePNG(std::span<const uint8_t> file, TImage& out);
// WebP, lossy or lossless (not animated); alpha dropped. RGB.
TImageResult DecodeWebP(std::span<const uint8_t> file, TImage& out, const TDecodeTarget& target = {});

enum class TImageKind : uint8_t { None, BMP, JPEG, TGA, PNG, WebP };
// Texture files, by the path's ending, ASCII case ignored: .bmp; .jpg/.jpeg; .tga/.fnt (fonts
// are TGA sheets). The game's own data comes in these.
TImageKind ImageKindOf(const std::string& path);
// Pictures behind the field: those, and .png and .webp.
TImageKind PictureKindOf(const std::string& path);

enum class TReadResult : uint8_t { Ok, OpenFailed, Incomplete };
// The whole file into `bytes`; Incomplete when fewer bytes arrived than the file's size.
TReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Reads the whole file and runs the decoder of `kind` on it (kind None: OpenFailed, nothing read).
TImageResult DecodeImageFile(const std::string& path, TImageKind kind, TImage& out,
                             const TDecodeTarget& target = {});
