// The synthesised instrument samples the songs are played with: one shared palette, so the
// soundtrack sounds like one band.
//
// Each maker takes the sample rate the module format wants. Drums sound as made when hit at
// MIDI 60. Pitched makers take the pitch the content should have (the returned sample
// reports the exact pitch it got) and `maxHz`, the highest partial to keep, so that notes
// played above the sample's own pitch stay below the mixer's Nyquist; partials also stay
// below the sample's own Nyquist. Sustained sounds loop over whole cycles of every partial,
// so the loop has no seam.
#pragma once

#include "module.h"

Sample MakeKick(double rate);
Sample MakeSnare(double rate);
Sample MakeClap(double rate);
Sample MakeHat(double rate, bool open);
Sample MakeCrash(double rate);
Sample MakeRiser(double rate, double seconds);  // filtered noise sweeping up, for builds

Sample MakeBass(double rate, double pitch, double maxHz);   // saw with a plucked filter, looped
Sample MakeLead(double rate, double pitch, double maxHz);   // three-voice saw/square, looped
Sample MakePluck(double rate, double pitch, double maxHz);  // short decaying square, one-shot
// A sustained just-intoned triad with octave (minor 10:12:15:20, major 4:5:6:8) of soft
// detuned saws, looped; played at the chord's root.
Sample MakePad(double rate, double pitch, bool minor, double maxHz);

// The highest partial a sample may hold when notes go up to `semitonesUp` above its pitch
// and the game mixes at 22500 Hz.
double MaxPartialHz(double semitonesUp);
