/*
 * Encodes an in-memory Image as TGA, BMP or JPEG. The first two are built whole in a byte vector,
 * header first and then pixels through PutBGR, and SaveBytes puts the result on disk in one go.
 * JPEG instead streams its rows through libjpeg, whose fatal errors are turned into a false return
 * by a long jump. The writers check the image and their other limits before opening the path, so a
 * rejected call leaves an existing file untouched.
 */
#include "image_write.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

Image::Image(int w, int h, int ch)
    : width(w), height(h), channels(ch), pixels(size_t(w) * h * ch, 0) {}

// Both channel counts must be 3 or 4: the first three bytes of each pixel are copied
// unconditionally.
Image WithChannels(const Image& img, int channels) {
  if (img.channels == channels) return img;
  Image out(img.width, img.height, channels);
  const size_t n = size_t(img.width) * img.height;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* s = &img.pixels[i * img.channels];
    uint8_t* d = &out.pixels[i * channels];
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    if (channels == 4) d[3] = 255;
  }
  return out;
}

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The size comparison keeps the writers' At() calls inside the vector, since the fields are public
// and can be changed separately from the pixels.
bool Valid(const Image& img) {
  return img.width > 0 && img.height > 0 && (img.channels == 3 || img.channels == 4) &&
         img.pixels.size() == size_t(img.width) * img.height * img.channels;
}

void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  PutLE16(out, v & 0xFFFF);
  PutLE16(out, v >> 16);
}

// Pixel in the file's B, G, R(, A) order.
void PutBGR(std::vector<uint8_t>& out, const uint8_t* p, int channels) {
  out.push_back(p[2]);
  out.push_back(p[1]);
  out.push_back(p[0]);
  if (channels == 4) out.push_back(p[3]);
}

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
  // Buffered bytes may reach the disk only now, so a full disk can first show up as a failing
  // fclose. release() gives up ownership beforehand, or FileCloser would close the file a second
  // time.
  return std::fclose(f.release()) == 0;
}

// One row as run-length packets: runs of 2+ equal pixels become run packets, everything
// else raw packets; both hold at most 128 pixels.
void PutRLERow(std::vector<uint8_t>& out, const Image& img, int y) {
  const int c = img.channels;
  auto same = [&](int a, int b) {
    const uint8_t* pa = img.At(a, y);
    const uint8_t* pb = img.At(b, y);
    for (int i = 0; i < c; ++i)
      if (pa[i] != pb[i]) return false;
    return true;
  };
  // Example with three channels: the row A A A B C C becomes 0x82 A, 0x00 B, 0x81 C, which is 12
  // bytes instead of 18.
  int x = 0;
  while (x < img.width) {
    int run = 1;
    while (x + run < img.width && run < 128 && same(x, x + run)) ++run;
    if (run >= 2) {
      // The high bit marks a run and the low seven bits hold its length minus one, so 128 equal
      // pixels give 0xFF.
      out.push_back(uint8_t(0x80 | (run - 1)));
      PutBGR(out, img.At(x, y), c);
      x += run;
      continue;
    }
    // Raw packet: extend until the next pair of equal pixels starts.
    int raw = 1;
    // Pixel x already differs from its right neighbour, so one raw pixel is certain. The row's
    // last pixel has no neighbour to pair with and joins the packet if there is room.
    while (x + raw < img.width && raw < 128 &&
           !(x + raw + 1 < img.width && same(x + raw, x + raw + 1)))
      ++raw;
    out.push_back(uint8_t(raw - 1));
    for (int i = 0; i < raw; ++i) PutBGR(out, img.At(x + i, y), c);
    x += raw;
  }
}

}  // namespace

bool WriteTGA(const std::string& path, const Image& img, bool rle) {
  // The header stores width and height in 16 bits each.
  if (!Valid(img) || img.width > 0xFFFF || img.height > 0xFFFF) return false;
  const int c = img.channels;
  std::vector<uint8_t> out;
  out.reserve(18 + img.pixels.size() + img.pixels.size() / 64);
  out.push_back(0);                              // identification field length: none
  out.push_back(0);                              // no colour map
  out.push_back(rle ? 10 : 2);                   // true-colour, plain or run-length encoded
  for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map: none
  PutLE16(out, 0);                               // x origin
  PutLE16(out, 0);                               // y origin
  PutLE16(out, img.width);
  PutLE16(out, img.height);
  out.push_back(uint8_t(c * 8));
  out.push_back(c == 4 ? 8 : 0);  // alpha bits; origin bit 5 clear = bottom row first
  for (int y = img.height - 1; y >= 0; --y) {
    if (rle) {
      PutRLERow(out, img, y);
    } else {
      for (int x = 0; x < img.width; ++x) PutBGR(out, img.At(x, y), c);
    }
  }
  return SaveBytes(path, out);
}

bool WriteBMP(const std::string& path, const Image& img) {
  if (!Valid(img)) return false;
  // Rounds up to a multiple of four: width 5 needs 15 bytes, 15 + 3 = 18 is masked down to 16, and
  // one zero byte ends each row.
  const uint32_t rowBytes = (uint32_t(img.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * uint32_t(img.height);
  std::vector<uint8_t> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  PutLE32(out, 54 + dataSize);  // file size
  PutLE32(out, 0);              // reserved
  PutLE32(out, 54);             // pixel data offset
  PutLE32(out, 40);             // information header size
  PutLE32(out, uint32_t(img.width));
  PutLE32(out, uint32_t(img.height));  // positive: bottom row first
  PutLE16(out, 1);                     // planes
  PutLE16(out, 24);                    // bits per pixel
  PutLE32(out, 0);                     // no compression
  PutLE32(out, dataSize);
  PutLE32(out, 2835);  // 72 dpi
  PutLE32(out, 2835);
  PutLE32(out, 0);  // palette colours: none
  PutLE32(out, 0);  // important colours
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) PutBGR(out, img.At(x, y), 3);
    for (uint32_t i = uint32_t(img.width) * 3; i < rowBytes; ++i) out.push_back(0);
  }
  return SaveBytes(path, out);
}

namespace {

// mgr must stay the first member: libjpeg only knows its address, and JpegErrorExit casts that
// back to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
  // libjpeg's default handler calls exit(); jump back to the writer instead.
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

}  // namespace

bool WriteJPEG(const std::string& path, const Image& img, int quality) {
  if (!Valid(img) || quality < 1 || quality > 100) return false;
  const Image rgb = WithChannels(img, 3);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;

  jpeg_compress_struct cinfo;
  JpegError err;
  // Installed before jpeg_create_compress, which can itself report an error.
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  // A jump lands here with a nonzero value. rgb and f are built before this point, so the return
  // still releases them; objects with destructors must not be created further down, as a jump
  // would skip their cleanup.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = JDIMENSION(rgb.width);
  cinfo.image_height = JDIMENSION(rgb.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality follows because this
  // call resets the quantisation tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.At(0, int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f.release()) == 0;
}
