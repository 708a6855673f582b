// Entry points shared by the libFuzzer targets and the corpus replay test. Each feeds one
// reader of untrusted files the whole content of a file and checks what the reader promises;
// a broken promise aborts, so the fuzzer and the replay both report it.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzBMP(const uint8_t* data, size_t size);
int FuzzTGA(const uint8_t* data, size_t size);
int FuzzJPEG(const uint8_t* data, size_t size);  // at full size and scaled for a picture
int FuzzPNG(const uint8_t* data, size_t size);
int FuzzWebP(const uint8_t* data, size_t size);  // at full size and scaled for a picture
int FuzzExif(const uint8_t* data, size_t size);  // an APP1 segment's content
int FuzzFont(const uint8_t* data, size_t size);  // sheet and metrics block, as a .fnt file
int FuzzList(const uint8_t* data, size_t size);  // a resource list (texs.cfg, fonts.cfg)
