/*
 * Starts one in-process game on first use, puts it into a chosen scene and keeps that scene at its
 * heaviest. SetUpScene must come before HoldScene, which works on the game's global field, lives
 * and timer; it already calls HoldScene before each of its warm-up frames, and a benchmark goes on
 * doing so before each measured one.
 */
#include "perf_scenes.h"

#include <algorithm>
#include <memory>

#include "game_ball.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_particles.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_splitline.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genUtils.h"
#include "main_menu_screen.h"
#include "seeded_round.h"

namespace {
std::unique_ptr<GameDriver> game;
constexpr uint32_t kFrame = 166;
// The busy field's line grows from (10, 4) and is held short of both of its stops.
constexpr float kLineX = 10, kLineY = 4, kLineReach = 30;
constexpr float kPieceRowTop = -36;

void SetUpWholePicture() {
  SetActiveScene(PlayScene);
  TField& f = *GameField;
  StartSeededRound(f, 11, 2, 1);
  // What a won close-off leaves: no walls, no balls, the whole-field piece.
  f.Pieces.clear();
  f.Balls.clear();
  f.Lines.clear();
  // After the clears, so that HoldScene finds this piece at the front of Pieces.
  f.RevealPiece(-35, 44, 35, -44);
}

void SetUpBusyField() {
  SetActiveScene(PlayScene);
  TField& f = *GameField;
  StartSeededRound(f, 12, 3, 20);
  // A row of 35 revealed pieces along the bottom, walled off from the balls.
  f.Lines.insert(f.Lines.begin(), std::make_unique<TLINE>(-35, kPieceRowTop, 35, kPieceRowTop));
  for (int i = 0; i < 35; ++i) {
    const float left = -35 + 2.0f * static_cast<float>(i);
    // The first piece needs no wall on its left, so 35 pieces get 34 dividers: i = 1 puts one at x
    // = -33, and i = 34 gives the last piece, from 33 to 35.
    if (i > 0)
      f.Lines.insert(f.Lines.begin(), std::make_unique<TLINE>(left, kPieceRowTop, left, -44));
    f.RevealPiece(left, kPieceRowTop, left + 2, -44);
  }
}
}  // namespace

const char* SceneName(TScene scene) {
  switch (scene) {
    case TScene::Menu: return "menu";
    case TScene::WholePicture: return "whole_picture";
    case TScene::BusyField: return "busy_field";
  }
  return "?";
}

GameDriver& PerfGame() {
  if (!game) {
    game = std::make_unique<GameDriver>();
    game->FramesUntil([] { return ActiveScene == MainMenuScene; }, 40, 1001);
  }
  return *game;
}

// A later PerfGame call would start a new game.
void ReleasePerfGame() { game.reset(); }

void SetUpScene(TScene scene) {
  PerfGame();
  switch (scene) {
    case TScene::Menu: SetActiveScene(MainMenuScene); break;
    case TScene::WholePicture: SetUpWholePicture(); break;
    case TScene::BusyField: SetUpBusyField(); break;
  }
  for (int i = 0; i < 120; ++i) {  // two seconds at 60 frames per second
    HoldScene(scene);
    game->Frames(1, kFrame);
  }
}

void HoldScene(TScene scene) {
  TField& f = *GameField;
  if (scene == TScene::WholePicture) {
    if (f.Pieces.empty()) return;
    TFreePart& whole = *f.Pieces.front();
    // Sent back to 0.3 once past 0.9, the fade keeps running and never settles into the shown
    // picture.
    if (whole.PictureShown || whole.PictureAlpha > 0.9f) {
      whole.PictureShown = false;
      whole.PictureAlpha = 0.3f;
    }
  } else if (scene == TScene::BusyField) {
    Lives = std::max<uint8_t>(Lives, 100);  // lines break often among 18 balls
    TimeLeft = std::max<int64_t>(TimeLeft, 300000);
    if (!LineGrowing) StartLine(f, false, kLineX, kLineY);
    // Clamped before each frame: from y = 4 the ends stay near 34 and -26, clear of the piece
    // row's wall at -36.
    for (auto& line : f.GrowingLines) {
      line->ExtUp = std::min(line->ExtUp, kLineReach);
      line->ExtDown = std::min(line->ExtDown, kLineReach);
    }
  }
}

size_t SceneParticles() {
  if (!ActiveScene) return 0;
  TGENListNode* last = ActiveScene->Objects.head;
  while (last && last->next) last = last->next;
  // A last object of another type gives null, hence a count of 0.
  auto* ps = last ? dynamic_cast<TParticleSystem*>(
                        static_cast<TGENBase2DSceneObject*>(last->item))
                  : nullptr;
  return ps ? ps->Count() : 0;
}
