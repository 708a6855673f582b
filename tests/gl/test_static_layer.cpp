// Every screen looks the same whether the bottom of its frame comes from the static layer or
// is drawn as usual (at most one level apart in any channel), and the layer holds what stays
// the same on that screen: the backdrops, the game's background, the panel's plates and, in
// play, the field's background. It follows the viewport and leaves out what is fading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "credits_screen.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_state.h"
#include "difficulty_screen.h"
#include "gen2DScene.h"
#include "genStaticLayer.h"
#include "genWindow.h"
#include "tutorial_screen.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "high_score_screen.h"

namespace {
// Frames the layer waits before it takes an object that has held still, and some more.
constexpr int kSettle = 12;

struct TDiff {
  int maxLevel = 0;
  int pixelsOver1 = 0;
};
TDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  TDiff d;
  if (a.size() != b.size()) return {255, -1};
  for (size_t i = 0; i < a.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
    d.maxLevel = std::max(d.maxLevel, worst);
    if (worst > 1) ++d.pixelsOver1;
  }
  return d;
}

// The active scene drawn with its layer (once it has settled) and as usual, and how many
// objects the layer held.
struct TBothWays {
  TDiff diff;
  size_t layered = 0;
};
TBothWays DrawBothWays() {
  int w = 0, h = 0;
  for (int i = 0; i < kSettle; ++i) GameDriver::ReadFrame(w, h);
  TBothWays r;
  const std::vector<uint8_t> layered = GameDriver::ReadFrame(w, h);
  r.layered = StaticLayerObjects();
  SetStaticLayers(false);
  const std::vector<uint8_t> plain = GameDriver::ReadFrame(w, h);
  SetStaticLayers(true);
  r.diff = Compare(layered, plain);
  return r;
}

class StaticLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
    game.Frames(30);
  }
  void StartPlay() {
    SetActiveScene(PlayScene);
    GameField->StartGame(1);
    ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400));
    game.MoveMouse(20, 10);  // the cursor inside the field, over the background
    game.Frames(60);
  }
  GameDriver game;
};

void Enter(GameDriver& g, TGEN2DScene* scene) {
  SetActiveScene(scene);
  g.Frames(20);
}

struct TScreenCase {
  const char* name;
  std::function<void(GameDriver&)> enter;
  size_t layered;  // objects the layer holds
};

TEST_F(StaticLayer, EveryScreenDrawsTheSameBothWays) {
  const TScreenCase cases[] = {
      {"main menu", [](GameDriver& g) { Enter(g, MainMenuScene); }, 1},
      {"difficulty", [](GameDriver& g) { Enter(g, DifficultyScene); }, 1},
      {"options", [](GameDriver& g) { Enter(g, OptionsScene); }, 1},
      {"high scores", [](GameDriver& g) { Enter(g, HighScoreScene); }, 2},
      {"tutorial", [](GameDriver& g) { Enter(g, TutorialScene); }, 1},
      {"credits", [](GameDriver& g) { Enter(g, CreditsScene); }, 1},
      {"countdown",
       [](GameDriver& g) {
         SetActiveScene(PlayScene);
         GameField->StartGame(1);
         g.Frames(20);
       },
       2},
      {"play",
       [](GameDriver& g) {
         ASSERT_TRUE(g.FramesUntil([] { return !GetReady; }, 400));
         g.MoveMouse(20, 10);
         g.Click(-5, 10);  // a growing line
         g.Frames(3);
       },
       3},
      {"pause",
       [](GameDriver& g) {
         g.Type(27);
         g.Frames(3);
       },
       2},
      {"time bonus",
       [](GameDriver& g) {
         g.Type(27);  // play again
         g.Frames(3);
         // A won round whose bonus is still counted up: the panel's widest caption.
         GameField->Pieces.clear();
         GameField->RevealPiece(-35, 44, 35, -44);
         FrozenPercent = 93;
         Score = GameField->InfoWin->DisplayedScore + 2000;
         g.Frames(1);
       },
       3},
      {"game over",
       [](GameDriver& g) {
         GameField->GameOver();
         g.Frames(30);
       },
       2},
  };
  for (const TScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter(game);
    const TBothWays r = DrawBothWays();
    EXPECT_EQ(r.layered, c.layered);
    EXPECT_LE(r.diff.maxLevel, 1) << r.diff.pixelsOver1 << " pixels differ by more than 1";
  }
}

TEST_F(StaticLayer, FollowsTheViewportAndTheWindowSize) {
  StartPlay();
  int w = 0, h = 0;
  GameDriver::ReadFrame(w, h);
  // A smaller viewport inside the same drawable, then a wider one: rebuilt, the same pixels.
  for (const auto& [vw, vh] : {std::pair{500, 400}, std::pair{w, h - 100}, std::pair{w, h}}) {
    SCOPED_TRACE(std::to_string(vw) + " x " + std::to_string(vh));
    ReshapeWindow(vw, vh);
    const TBothWays r = DrawBothWays();
    EXPECT_EQ(r.layered, 3u);
    EXPECT_LE(r.diff.maxLevel, 1) << r.diff.pixelsOver1 << " pixels differ by more than 1";
  }
}

TEST_F(StaticLayer, WhatFadesIsDrawnAsUsualUntilItHoldsStill) {
  SetActiveScene(MainMenuScene);
  game.Frames(20);
  auto* backdrop = static_cast<TGENBase2DSceneObject*>(MainMenuScene->Objects.head->item);
  int w = 0, h = 0;
  for (int i = 0; i < 10; ++i) {
    backdrop->Colour.w = 0.95f - 0.05f * static_cast<float>(i);
    const std::vector<uint8_t> layered = GameDriver::ReadFrame(w, h);
    EXPECT_EQ(StaticLayerObjects(), 0u);
    SetStaticLayers(false);
    const std::vector<uint8_t> plain = GameDriver::ReadFrame(w, h);
    SetStaticLayers(true);
    EXPECT_LE(Compare(layered, plain).maxLevel, 1);
  }
  const TBothWays still = DrawBothWays();  // at its last alpha
  EXPECT_EQ(still.layered, 1u);
  EXPECT_LE(still.diff.maxLevel, 1);
  backdrop->Colour.w = 1;
}
}  // namespace
