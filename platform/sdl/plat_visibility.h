// plat_visibility: whether anything of the game window can be seen, for plat_window only.
// Minimised and hidden come from SDL's window events; fully covered by other windows comes from
// the window system under SDL (native_window), whose system events are taken here as they are
// queued and dropped, so the loop never sees them as messages. Where that window system says
// nothing (the offscreen driver, Wayland, a build without X) covered is never reported.
#pragma once

// After the window exists: follows its window events (through SDL's event filter, as they are
// queued) and its system events.
void VisibilityWatch();
void VisibilityForget();  // before the window goes
bool VisibilitySeen();
