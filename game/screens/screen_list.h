// screen_list: every screen behind the loading screen, in the order the loading screen builds
// them, one loading step each: the tutorial, the difficulty choice, play, the main menu, the
// high scores, the options and the credits. A screen looks up its textures and fonts when it is
// built, so the lists come first. At shut-down the screens go in reverse, last built first.
// Main thread only.
#pragma once

int ScreenCount();
// Builds screen i (0 <= i < ScreenCount()).
void BuildScreen(int i);
// Releases every screen, last built first; releasing a screen destroys its objects.
void ReleaseScreens();
