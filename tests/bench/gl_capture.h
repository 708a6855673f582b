// The quads of one drawn frame, and a minimal program that draws exactly them.
//
// CaptureFrame draws the active scene once in GL's feedback mode: nothing is rasterised, and
// GL hands back every polygon as it would have been filled (window coordinates after the
// matrices and clipping, colour, texture coordinates). The two state changes the game makes
// while drawing, texture binds and blend functions, are marked in that stream: the perf
// program links with -Wl,--wrap for glBindTexture and glBlendFunc, and the wrappers add a
// pass-through token while a capture runs.
//
// DrawCaptured then draws the same polygons the cheapest way GL 1.1 offers: one vertex array
// per run of unchanged state, in window coordinates, with the same textures, blending and alpha
// test. Its frame time is what the pixels alone cost under software GL; the game's own frame
// time is compared with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TCapturedRun {
  uint32_t texture = 0;
  uint32_t blendSrc = 0, blendDst = 0;
  std::vector<float> vertices;  // per vertex: x, y (window), s, t, r, g, b, a; triangles
};

struct TCapturedFrame {
  std::vector<TCapturedRun> runs;
  size_t polygons = 0;  // GL may hand a quad back as two triangles
  double area = 0;  // filled pixels, overlaps counted
};

// Draws the active scene once (clear, draw pass, without the static layer) in feedback mode.
// Empty when GL refused.
TCapturedFrame CaptureFrame();
// Clears and draws the frame's polygons with the game's render state; the caller finishes.
void DrawCaptured(const TCapturedFrame& frame, int width, int height);
