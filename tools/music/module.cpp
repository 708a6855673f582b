/*
 * Adds up a song's length row by row, carrying speed and tempo over from pattern to pattern.
 */
#include "module.h"

double ModuleSeconds(const Module& m) {
  double seconds = 0;
  int speed = m.speed, tempo = m.tempo;
  for (int index : m.order) {
    const Pattern& p = m.patterns[size_t(index)];
    for (int row = 0; row < p.rows; ++row) {
      bool breakRow = false;
      for (int ch = 0; ch < p.channels; ++ch) {
        const Cell& c = p.At(row, ch);
        if (c.effect == kFxSpeed && c.param > 0) (c.param < 0x20 ? speed : tempo) = c.param;
        breakRow |= c.effect == kFxPatternBreak;
      }
      // Added before the break is taken, so the breaking row counts too; 6 x 2.5 / 125 is 0.12 s.
      seconds += speed * 2.5 / tempo;
      if (breakRow) break;
    }
  }
  return seconds;
}
