// Entry points shared by the libFuzzer targets and the corpus replay test. Each feeds one
// reader of untrusted files the whole content of a file and checks what the reader promises;
// a broken promise aborts, so the fuzzer and the replay both report it.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzBMP(const uint8_t* data, size_t size);
int FuzzTGA(const uint8_t* data, size_t size);
int FuzzJPEG(const uint8_t* data, size_t size);
int FuzzFont(const uint8_t* data, size_t size);  // sheet and metrics block, as a .fnt file
int FuzzList(const uint8_t* data, size_t size);  // a resource list (texs.cfg, fonts.cfg)
