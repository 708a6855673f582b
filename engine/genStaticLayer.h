// genStaticLayer: the bottom of a frame that stays the same, drawn once.
//
// Most of a frame's pixels are pictures that just sit there: backdrops, the game's background,
// the field's background, the panel's plates. Under software GL filling them is most of a
// frame's cost. Each frame, the active scene's objects are asked from the bottom up what of
// their drawing stays the same (TGENBase2DSceneObject::StaticShare): the run of such drawing
// is drawn once into an offscreen picture (a framebuffer object) the size of the drawable,
// and every frame starts with a copy of it instead of the clear and those draws; the objects
// then draw the rest as usual. The pixels are the same as drawing everything.
//
// The run ends at the first object that shares nothing, whose static part would lie under an
// earlier object's rest, or whose key changed within the last few frames (an alpha fading, a
// picture moving: it is drawn as usual until it holds still). The picture is drawn again when
// the run or any key changes, and when the scene, the viewport, the drawable size, the
// projection or any texture changes. Without framebuffer objects (or 8-bit colour channels)
// every frame is drawn as usual.
//
// Main thread, GL context current.
#pragma once

#include <cstddef>

class TGEN2DScene;

// Clears and draws the scene with its static layer; false when it has none (the caller draws
// as usual). Leaves the texture binding and the current colour as the plain draw would.
bool DrawWithStaticLayer(TGEN2DScene& scene);
// Off: every frame is drawn as usual (tests and benchmarks compare both).
void SetStaticLayers(bool on);
// Objects whose drawing the current picture holds in whole or part; 0 while there is none.
size_t StaticLayerObjects();
// Frees the offscreen picture; before the GL context goes.
void ReleaseStaticLayer();
