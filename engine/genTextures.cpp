/*
 * Turns a text list of keys and image paths into GL textures that can be found by key.
 * LoadTextureList cleans the lines, sizes two parallel tables and passes each line to
 * AddTextureEntry, which runs the loader on the slot with the same index. The default loader picks
 * a decoder by file kind, reports failures in the log or a message box, and hands good pixels to
 * CreateTexture. Creating or deleting textures through these functions also advances a shared
 * generation number. Uploads and deletions need a current GL context.
 */
#include "genTextures.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "genImageOps.h"
#include "genImages.h"
#include "genRenderGL.h"
#include "genRenderPath.h"
#include "plat_system.h"

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The registry: parallel key and name tables, sized once to the list's used lines.
TDynStrings TextureKeys;
TTexsArray TextureNames;
// Next free slot in both tables. It has to stay below their size, as AddTextureEntry indexes
// without a check.
int32_t EntryCounter = 0;

// The loader's result is ignored and the slot is used up either way, so a key whose image failed
// still hides a later duplicate of that key.
void AddTextureEntry(const std::string& line, TTextureLoader load) {
  Log("compile texture information :" + line);
  std::string key, path;
  SplitListLine(line, key, path);
  TextureKeys[EntryCounter] = key;
  if (!path.empty()) load(ProgramDir + path, TextureNames[EntryCounter]);
  ++EntryCounter;
}

}  // namespace

bool ReportImageResult(TImageResult r, TImageKind kind, const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  switch (r) {
    case TImageResult::Ok:
      return true;
    case TImageResult::OpenFailed:
      LogError(TErrorCode::Textures,
               (kind == TImageKind::BMP ? "Error opening " : "File not found  - ") + path);
      break;
    case TImageResult::BmpShortPalette:
      LogError(TErrorCode::Textures, "Error reading palette");
      break;
    case TImageResult::BmpBadData:
      LogError(TErrorCode::Textures, "Error reading bitmap data");
      break;
    case TImageResult::JpegFailed:
      LogError(TErrorCode::Textures, "Couldn't load JPG - " + quoted);
      break;
    case TImageResult::TgaNotTrueColour:
      LogError(TErrorCode::Textures,
               "Couldn't load " + quoted + ". Only 24 bit TGA files supported.");
      break;
    case TImageResult::TgaColourMapped:
      LogError(TErrorCode::Textures,
               "Couldn't load " + quoted + ". Colormapped TGA files not supported.");
      break;
    case TImageResult::TgaDepth:
      LogError(TErrorCode::Textures,
               "Couldn't load " + quoted + ". Only 24 and 32 bit TGA files supported.");
      break;
    case TImageResult::TgaShortData:
      LogError(TErrorCode::Textures, "Couldn't read file " + quoted + ".");
      break;
    case TImageResult::TgaPacketRead:
      PlatMessageBox("TGA File Error", "Couldn't read file " + quoted + ".");
      break;
    case TImageResult::PngFailed:
      LogError(TErrorCode::Textures, "Couldn't load PNG - " + quoted);
      break;
    case TImageResult::WebpFailed:
      LogError(TErrorCode::Textures, "Couldn't load WebP - " + quoted);
      break;
    case TImageResult::TooLarge:
      LogError(TErrorCode::Textures,
               "Couldn't load " + quoted + ". The picture has too many pixels.");
      break;
  }
  return false;
}

TGLName UploadImage(const TImage& img) {
  return CreateTexture(img.Width, img.Height, img.Channels == 4 ? GL_RGBA : GL_RGB, img.Pixels.data());
}

namespace {
// The name is written only after decoding succeeds, which lets callers keep their old value on
// failure.
bool LoadAs(TImageKind kind, const std::string& path, TGLName& name) {
  TImage img;
  if (!ReportImageResult(DecodeImageFile(path, kind, img), kind, path)) return false;
  name = UploadImage(img);
  return true;
}
}  // namespace

TDynStrings ParseResourceList(const std::string& text) {
  TDynStrings used;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Trimming comes first so that an indented "//" line is skipped too, and it also removes the
    // CR left by getline in files with CRLF ends. A "//" further along a line is ordinary text.
    TrimWhite(line);
    NormalizeSpaces(line);
    if (line.empty() || line.starts_with("//")) continue;
    used.push_back(line);
  }
  return used;
}

bool ReadResourceList(const std::string& path, TDynStrings& usedLines) {
  std::ifstream in(FilePath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  usedLines = ParseResourceList(text.str());
  return true;
}

void SplitListLine(const std::string& line, std::string& key, std::string& path) {
  TDynStrings words;
  SplitString(line, ' ', words);
  // SplitString gives at least one piece even for empty text, so words[0] exists. The path is
  // found only if single spaces separate the words: with two, words[1] would be empty.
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
    // These kinds give false with no error line, although ReportImageResult has messages for PNG
    // and WebP.
    case TImageKind::None:
    case TImageKind::PNG:
    case TImageKind::WebP:
      break;
  }
  return false;
}

namespace {
uint32_t generation = 0;
}  // namespace

uint32_t TextureGeneration() { return generation; }

TGLName CreateTexture(uint16_t width, uint16_t height, uint32_t format, const uint8_t* pixels) {
  ++generation;
  TGLName name = 0;
  glGenTextures(1, &name);
  BindTexture(name);
  const GLint internal = Renderer().NewTexture(format);
  // Rows are packed, while GL's default alignment is 4 bytes. An RGB picture 2 pixels wide has
  // 6-byte rows, and GL would otherwise step 8 bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Backgrounds tile by texture coordinates beyond 1.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // GLU's rule for the power-of-two size, halved while a side is larger than the driver takes.
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  uint32_t w = MipmapSide(width), h = MipmapSide(height);
  // Both sides halve together: 4096 x 1024 under a limit of 2048 becomes 2048 x 512. The test for
  // a positive limit matters because sides stop at 1, so a limit of 0 would loop forever.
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
  const uint32_t channels = format == GL_RGBA ? 4 : 3;
  if (w == width && h == height)
    upload(pixels);
  else
    upload(ScaleImage(pixels, size_t{width} * channels, width, height, channels, w, h).data());
  return name;
}

void BindTexture(TGLName name) { Renderer().BindTexture(name); }

void DeleteTexture(TGLName& name) {
  ++generation;
  glDeleteTextures(1, &name);
  // The renderer needs the old name, so this comes before the name is zeroed.
  Renderer().TexturesDeleted(&name, 1);
  name = 0;
}

uint16_t LoadTextureList(const std::string& path, TTextureLoader load) {
  Log("loading textures config file " + path);
  // Only the tables are emptied here; textures already listed have to be freed with
  // FreeTextureList beforehand.
  ClearTextureTables();
  TDynStrings used;
  if (!ReadResourceList(path, used)) {
    LogError(TErrorCode::Textures, ListReadErrorText(path));
    return 0;
  }
  // Both tables get their full size before any loading, since entries are stored by index. Names
  // start at 0, which is what a failed or pathless entry keeps.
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
  // One step stands for the whole list, and it is taken even when the list is empty.
  ++generation;
  if (!TextureNames.empty()) {
    glDeleteTextures(static_cast<GLsizei>(TextureNames.size()), TextureNames.data());
    Renderer().TexturesDeleted(TextureNames.data(), TextureNames.size());
  }
  ClearTextureTables();
}

void ClearTextureTables() {
  TextureKeys.clear();
  TextureNames.clear();
  // Reset together with the tables; otherwise the next list would be written past their end.
  EntryCounter = 0;
}
