// genTimer: elapsed wall-clock time in ticks of 0.1 ms (10 000 per second) from the platform's
// high-resolution counter. Each Tick measures from the last Mark, so ticks never accumulate
// rounding error. The game's logic never reads a clock: it is handed dt by the main loop.
#pragma once

#include <cstdint>

extern int64_t CounterFrequency;
void InitTimeOperations();  // reads the counter frequency; logs "Time operations init. done."

// Pure tick arithmetic: round(counts x 10000 / frequency), halves to even.
int64_t CountsToTicks(int64_t counts, int64_t frequency);

class TGENTimer {
 public:
  TGENTimer();  // logs "Init GENTimer. done."
  ~TGENTimer();  // logs "Delete GENTimer. done."
  TGENTimer(const TGENTimer&) = delete;
  TGENTimer& operator=(const TGENTimer&) = delete;

  void Mark();
  int64_t Tick();
  int64_t Elapsed() const { return elapsed_; }

 private:
  int64_t mark_ = 0;
  int64_t elapsed_ = 0;
};
