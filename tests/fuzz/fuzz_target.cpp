// One libFuzzer target; VORTIQ_FUZZ_ENTRY names the entry point it drives and, where set,
// VORTIQ_FUZZ_SETUP what runs once before the first input.
#include "fuzz_engine_entries.h"
#include "fuzz_game_entries.h"

#ifdef VORTIQ_FUZZ_SETUP
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VORTIQ_FUZZ_SETUP();
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return VORTIQ_FUZZ_ENTRY(data, size);
}
