// The browser page's full screen: the whole page (canvas and bars as laid out) through the
// Fullscreen API, so the scene is letterboxed there as in the window. The request counts as
// the player's own for a moment after their key or tap, which is when the game makes it.
#pragma once

bool WebSetFullScreen(bool on);  // false when the browser has no full screen for the page
bool WebIsFullScreen();
