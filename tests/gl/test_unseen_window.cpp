// While nothing of the window can be seen the loop runs no frame, and the time it waited is
// left out of the first frame's dt when the window comes back. (Covered by other windows is an
// X matter: tests/e2e/test_xvfb_unseen.cpp.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game_driver.h"
#include "gen2DScene.h"
#include "genWindow.h"
#include "main_menu_screen.h"

namespace {
// Counts the updates of the scene it is in and keeps the last dt.
class TProbe : public TGENBase2DSceneObject {
 public:
  void Update(uint32_t dt) override {
    ++updates;
    lastDt = dt;
  }
  int updates = 0;
  uint32_t lastDt = 0;
};

void PushWindowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

struct TAwayAndBack {
  Uint8 away, back;
};

TEST(UnseenWindow, NoFramesWhileUnseenAndTheTimeAwayIsNoFramesDt) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
  TProbe probe;
  ActiveScene->AddObject(&probe);

  for (const TAwayAndBack& c : {TAwayAndBack{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                TAwayAndBack{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
                                TAwayAndBack{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    SCOPED_TRACE(static_cast<int>(c.away));
    ASSERT_TRUE(LoopTurn());
    const int before = probe.updates;
    ASSERT_GT(before, 0);  // frames run while the window is seen
    PushWindowEvent(c.away);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) ASSERT_TRUE(LoopTurn());
    EXPECT_EQ(probe.updates, before);

    PushWindowEvent(c.back);
    for (int i = 0; i < 50 && probe.updates == before; ++i) ASSERT_TRUE(LoopTurn());
    ASSERT_EQ(probe.updates, before + 1);
    EXPECT_LT(probe.lastDt, 5000u);  // not the 1.5 s nobody saw
  }
  ActiveScene->RemoveObject(&probe);
}
}  // namespace
