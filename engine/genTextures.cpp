#include "genTextures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "genImages.h"
#include "plat_system.h"

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The registry: parallel key and name tables, sized once to the list's used lines.
TDynStrings TextureKeys;
TTexsArray TextureNames;
int32_t EntryCounter = 0;

void AddTextureEntry(const std::string& line, TTextureLoader load) {
  Log("compile texture information :" + line);
  std::string key, path;
  SplitListLine(line, key, path);
  TextureKeys[EntryCounter] = key;
  if (!path.empty()) load(ProgramDir + path, TextureNames[EntryCounter]);
  ++EntryCounter;
}

// The decoder's own failure line; false when the file was refused.
bool Report(TImageResult r, TImageKind kind, const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  switch (r) {
    case TImageResult::Ok:
      return true;
    case TImageResult::OpenFailed:
      LogError(13, (kind == TImageKind::BMP ? "Error opening " : "File not found  - ") + path);
      break;
    case TImageResult::BmpShortPalette:
      LogError(13, "Error reading palette");
      break;
    case TImageResult::BmpBadData:
      LogError(13, "Error reading bitmap data");
      break;
    case TImageResult::JpegFailed:
      LogError(13, "Couldn't load JPG - " + quoted);
      break;
    case TImageResult::TgaNotTrueColour:
      LogError(13, "Couldn't load " + quoted + ". Only 24 bit TGA files supported.");
      break;
    case TImageResult::TgaColourMapped:
      LogError(13, "Couldn't load " + quoted + ". Colormapped TGA files not supported.");
      break;
    case TImageResult::TgaDepth:
      LogError(13, "Couldn't load " + quoted + ". Only 24 and 32 bit TGA files supported.");
      break;
    case TImageResult::TgaShortData:
      LogError(13, "Couldn't read file " + quoted + ".");
      break;
    case TImageResult::TgaPacketRead:
      PlatMessageBox("TGA File Error", "Couldn't read file " + quoted + ".");
      break;
  }
  return false;
}

bool LoadAs(TImageKind kind, const std::string& path, TGLName& name) {
  TImage img;
  if (!Report(DecodeImageFile(path, kind, img), kind, path)) return false;
  name = CreateTexture(img.Width, img.Height, img.Channels == 4 ? GL_RGBA : GL_RGB,
                       img.Pixels.data());
  return true;
}
}  // namespace

TDynStrings ParseResourceList(const std::string& text) {
  TDynStrings used;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    TrimWhite(line);
    NormalizeSpaces(line);
    if (line.empty() || line.starts_with("//")) continue;
    used.push_back(line);
  }
  return used;
}

bool ReadResourceList(const std::string& path, TDynStrings& usedLines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  usedLines = ParseResourceList(text.str());
  return true;
}

void SplitListLine(const std::string& line, std::string& key, std::string& path) {
  TDynStrings words;
  SplitString(line, ' ', words);
  key = words[0];
  path = words.size() > 1 ? NativePath(words[1]) : std::string();
}

bool LoadBMP(const std::string& path, TGLName& name) { return LoadAs(TImageKind::BMP, path, name); }
bool LoadJPEG(const std::string& path, TGLName& name) { return LoadAs(TImageKind::JPEG, path, name); }
bool LoadTGA(const std::string& path, TGLName& name) { return LoadAs(TImageKind::TGA, path, name); }

bool LoadTexture(const std::string& path, TGLName& name) {
  Log("loading texture: " + path);
  switch (ImageKindOf(path)) {
    case TImageKind::BMP:
      return LoadBMP(path, name);
    case TImageKind::JPEG:
      return LoadJPEG(path, name);
    case TImageKind::TGA:
      return LoadTGA(path, name);
    case TImageKind::None:
      break;
  }
  return false;
}

namespace {
// The power of two gluBuild2DMipmaps scales a side to: the nearest one, 3 x 2^k going up.
uint32_t MipmapSide(uint32_t v) {
  uint32_t p = 1;
  for (; v > 1; v >>= 1, p <<= 1)
    if (v == 3) return p * 4;
  return p;
}

// Where each output sample of a box filter from `from` to `to` samples takes its input: the
// source samples its box overlaps, each weighted by the share of the box it covers.
struct TBoxTap {
  uint32_t first;
  std::vector<float> weights;
};
std::vector<TBoxTap> BoxTaps(uint32_t from, uint32_t to) {
  std::vector<TBoxTap> taps(to);
  const double scale = static_cast<double>(from) / to;
  for (uint32_t o = 0; o < to; ++o) {
    const double lo = o * scale, hi = (o + 1) * scale;
    taps[o].first = static_cast<uint32_t>(lo);
    for (uint32_t i = taps[o].first; i < from && i < hi; ++i)
      taps[o].weights.push_back(
          static_cast<float>((std::min<double>(i + 1, hi) - std::max<double>(i, lo)) / scale));
  }
  return taps;
}

// Rows down: each output row is the weighted sum of the rows its box covers. T is the input
// sample type (the image's bytes, or the floats of the pass across).
template <class T>
std::vector<uint8_t> ScaleRows(const T* rows, size_t rowLen, uint32_t from, uint32_t to) {
  std::vector<uint8_t> out(to * rowLen);
  std::vector<float> sum(rowLen);
  const std::vector<TBoxTap> taps = BoxTaps(from, to);
  for (uint32_t y = 0; y < to; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (size_t k = 0; k < taps[y].weights.size(); ++k) {
      const float wk = taps[y].weights[k];
      const T* row = rows + (taps[y].first + k) * rowLen;
      for (size_t i = 0; i < rowLen; ++i) sum[i] += wk * static_cast<float>(row[i]);
    }
    uint8_t* o = &out[y * rowLen];
    for (size_t i = 0; i < rowLen; ++i)
      o[i] = static_cast<uint8_t>(std::min(255.0f, sum[i] + 0.5f));
  }
  return out;
}

// The area-weighted box filter gluBuild2DMipmaps applies to a side that is not a power of two,
// done as two separable passes. GLU's own generic scaler took about half of such a texture's
// upload here (35 ms of a 1024 x 988 picture's 50); handed a power-of-two image, GLU only
// builds the smaller levels. The baked images mostly need only the pass down.
std::vector<uint8_t> ScaleImage(const uint8_t* src, uint32_t w, uint32_t h, uint32_t channels,
                                uint32_t outW, uint32_t outH) {
  const size_t outRow = static_cast<size_t>(outW) * channels;
  if (w == outW) return ScaleRows(src, outRow, h, outH);
  std::vector<float> rows(h * outRow);
  const std::vector<TBoxTap> across = BoxTaps(w, outW);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* in = src + static_cast<size_t>(y) * w * channels;
    float* out = &rows[y * outRow];
    for (uint32_t x = 0; x < outW; ++x)
      for (size_t k = 0; k < across[x].weights.size(); ++k) {
        const float wk = across[x].weights[k];
        const uint8_t* p = in + (across[x].first + k) * channels;
        for (uint32_t c = 0; c < channels; ++c) out[x * channels + c] += wk * p[c];
      }
  }
  return ScaleRows(rows.data(), outRow, h, outH);
}
}  // namespace

TGLName CreateTexture(uint16_t width, uint16_t height, uint32_t format, const uint8_t* pixels) {
  TGLName name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // The current colour tints and fades every textured quad.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Backgrounds tile by texture coordinates beyond 1.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  const GLint internal = format == GL_RGBA ? GL_RGBA : 3;
  // GLU's rule for the power-of-two size, halved while a side is larger than the driver takes.
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  uint32_t w = MipmapSide(width), h = MipmapSide(height);
  while (maxSide > 0 &&
         (w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide))) {
    w = std::max<uint32_t>(1, w / 2);
    h = std::max<uint32_t>(1, h / 2);
  }
  // Only the full-size level is uploaded: with linear minification no smaller level is ever
  // sampled, so the pixels drawn are those of a full mipmap chain, at three quarters of the
  // memory and without the time to build the chain.
  const auto upload = [&](const uint8_t* data) {
    glTexImage2D(GL_TEXTURE_2D, 0, internal, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                 format, GL_UNSIGNED_BYTE, data);
  };
  // The box filter's float scratch grows with the image; very large (hostile) images go to
  // GLU's own scaler, which needs no more memory than the image itself.
  constexpr uint64_t kBoxFilterMaxPixels = uint64_t{1} << 22;
  const uint32_t channels = format == GL_RGBA ? 4 : 3;
  if (w == width && h == height) {
    upload(pixels);
  } else if (uint64_t{width} * height > kBoxFilterMaxPixels) {
    std::vector<uint8_t> scaled(static_cast<size_t>(w) * h * channels);
    gluScaleImage(format, width, height, GL_UNSIGNED_BYTE, pixels, static_cast<GLint>(w),
                  static_cast<GLint>(h), GL_UNSIGNED_BYTE, scaled.data());
    upload(scaled.data());
  } else {
    upload(ScaleImage(pixels, width, height, channels, w, h).data());
  }
  return name;
}

void BindTexture(TGLName name) { glBindTexture(GL_TEXTURE_2D, name); }

void DeleteTexture(TGLName& name) {
  glDeleteTextures(1, &name);
  name = 0;
}

uint16_t LoadTextureList(const std::string& path, TTextureLoader load) {
  Log("loading textures config file " + path);
  ClearTextureTables();
  TDynStrings used;
  if (!ReadResourceList(path, used)) {
    LogError(13, "read " + path + " file error");
    return 0;
  }
  TextureKeys.assign(used.size(), std::string());
  TextureNames.assign(used.size(), 0);
  for (const std::string& line : used) AddTextureEntry(line, load);
  return static_cast<uint16_t>(used.size());
}

bool SameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

TGLName GetTexture(const std::string& key) {
  for (size_t i = 0; i < TextureKeys.size(); ++i)
    if (SameKey(TextureKeys[i], key)) return TextureNames[i];
  return 0;
}

void FreeTextureList() {
  if (!TextureNames.empty())
    glDeleteTextures(static_cast<GLsizei>(TextureNames.size()), TextureNames.data());
  ClearTextureTables();
}

void ClearTextureTables() {
  TextureKeys.clear();
  TextureNames.clear();
  EntryCounter = 0;
}
