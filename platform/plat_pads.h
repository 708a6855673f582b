// plat_pads: the game controllers SDL opens (PlatPollEvent opens each as it comes, closes it
// as it goes, and reports both; see PlatEventKind::Pad*). Main thread only.
#pragma once

#include <cstdint>
#include <string>

// False when SDL's game-controller subsystem did not start: no pad messages then.
bool PlatPadsAvailable();
// Opens every pad SDL knows now, each told as a PadAdded message (and each joystick it cannot
// map as PadUnmapped) by the next PlatPollEvent calls; pads that come later come as they are
// plugged in. Once the window is made: making it drops the messages SDL had queued by then.
void PlatFindPads();
// One line of a mapping database in SDL's format. A line for another system (its
// "platform:" field names another) is left out, as SDL leaves it out of a whole file; a
// joystick that an added line maps comes as PadAdded.
enum class PlatPadMapping : uint8_t { Added, OtherSystem, Refused };
PlatPadMapping PlatAddPadMapping(const std::string& line);
// Rumbles both motors for `seconds`; false where the pad cannot (or is not open).
bool PlatRumblePad(int64_t pad, double seconds);
int PlatPadCount();  // pads open now
