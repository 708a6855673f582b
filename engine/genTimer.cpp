/*
 * Measures the time since a mark by scaling the difference of two counter readings to ticks.
 */
#include "genTimer.h"

#include <cmath>

#include "genUtils.h"
#include "plat_system.h"

int64_t CounterFrequency = 0;

void InitTimeOperations() {
  CounterFrequency = PlatPerformanceFrequency();
  Log("Time operations init. done.");
}

int64_t CountsToTicks(int64_t counts, int64_t frequency) {
  if (frequency <= 0) return 0;
  // At 4 000 000 counts per second, 600 counts are 1.5 ticks and give 2, while 1000 counts are 2.5
  // and also give 2.
  const long double q = static_cast<long double>(counts * 10000) / frequency;
  return static_cast<int64_t>(std::nearbyintl(q));  // default rounding: halves to even
}

TGENTimer::TGENTimer() { Log("Init GENTimer. done."); }
TGENTimer::~TGENTimer() { Log("Delete GENTimer. done."); }

void TGENTimer::Mark() { mark_ = PlatPerformanceCounter(); }

int64_t TGENTimer::Tick() {
  // Covers a timer used before InitTimeOperations; a frequency of 0 would make each result 0.
  if (CounterFrequency == 0) CounterFrequency = PlatPerformanceFrequency();
  elapsed_ = CountsToTicks(PlatPerformanceCounter() - mark_, CounterFrequency);
  return elapsed_;
}
