// play_hint: the controls of the device used last, in two short lines at the foot of the field
// in round 1. It comes up as play begins in round 1 of the run's first game, stands for four
// seconds, then fades in one; the first line started fades it at once. The pause menu hides it
// and holds its time; a new countdown, a round won and the end of the game end it. It comes
// once a run. The device is read at every draw (LastDevice, and the keys when they drove the
// menus into the game while no other device was used since), so the hint follows a change.
// The play screen calls Update after the field's own and Draw after the field, under the
// overlays.
#pragma once

#include <cstdint>

class FontObj;

void ResetPlayHint();  // a new run: the hint is due again
void UpdatePlayHint(uint32_t dt);
void DrawPlayHint(FontObj* font);  // the menu font ("xenotron")

// Its alpha now, 0 when it is not up; and the lines it would show for the device used last
// (line 0 or 1).
float PlayHintAlpha();
const char* PlayHintLine(int line);
