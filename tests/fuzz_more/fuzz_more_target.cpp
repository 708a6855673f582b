// One libFuzzer target; VORTIQ_FUZZ_ENTRY names the entry point it drives.
#include "fuzz_more_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMoreSetup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return VORTIQ_FUZZ_ENTRY(data, size);
}
