// The two render paths draw the same frames. The shader path's matrices are the fixed path's
// to the bit; every primitive, every screen and games in play (balls, a growing line, pieces,
// bursts and sparks, text, glows, the static layer's picture) come out within one level per
// channel when one context draws each frame both ways. The largest difference seen is kept
// as the test property max_level, and a few frames of both ways as PNGs beside the build.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_options.h"
#include "game_particles.h"
#include "game_pieces.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genDraw.h"
#include "genGeneralObjects.h"
#include "genRenderPath.h"
#include "genStaticLayer.h"
#include "genTextures.h"
#include "genUtils.h"
#include "gl_fixture.h"
#include "high_score_screen.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "play_screen.h"
#include "plat_system.h"
#include "seeded_round.h"
#include "test_files.h"
#include "tutorial_screen.h"

namespace {
constexpr TRenderPath kPaths[] = {TRenderPath::Fixed, TRenderPath::Shaders};
constexpr int kSettle = 12;  // frames the static layer waits for, and some more

struct TDiff {
  int maxLevel = 0;
  size_t over1 = 0;  // pixels more than one level apart
};
TDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return {255, a.size()};
  TDiff d;
  for (size_t i = 0; i < a.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
    d.maxLevel = std::max(d.maxLevel, worst);
    d.over1 += worst > 1;
  }
  return d;
}

size_t Lit(const std::vector<uint8_t>& frame) {
  size_t n = 0;
  for (size_t i = 0; i < frame.size(); i += 4) n += frame[i] || frame[i + 1] || frame[i + 2];
  return n;
}

// The largest difference of the whole run, reported once at the end.
int largestLevel = 0;
void Note(const TDiff& d) {
  largestLevel = std::max(largestLevel, d.maxLevel);
  ::testing::Test::RecordProperty("max_level", largestLevel);
}

// Puts back the path the run was started on.
class PathsTest : public GLTest {
 protected:
  void TearDown() override { ASSERT_TRUE(SetRenderPath(RenderPathFromEnvironment())); }
};
using RenderPaths = PathsTest;

std::vector<float> Matrix(void (TRenderer::*get)(float[16]) const) {
  std::vector<float> m(16);
  (Renderer().*get)(m.data());
  return m;
}

TGLName Texture(uint16_t w, uint16_t h, GLenum format, uint32_t seed) {
  const size_t channels = format == GL_RGBA ? 4 : 3;
  std::vector<uint8_t> px(size_t{w} * h * channels);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 67 + seed * 29) % 251);
  if (channels == 4)
    for (size_t i = 3; i < px.size(); i += 8) px[i] = 0;  // every other texel transparent
  return CreateTexture(w, h, format, px.data());
}
}  // namespace

// Projections and transform chains on each path; the matrices must be equal float for float.
TEST_F(RenderPaths, ShaderMatricesAreTheFixedOnesToTheBit) {
  struct Projection {
    int right, top;
    bool centre;
  };
  const Projection projections[] = {{100, 100, true}, {100, 100, false}, {1024, 768, true},
                                    {641, 479, true}};
  struct Chain {
    const char* name;
    std::function<void()> apply;
    int pushes;  // left on the stack
  };
  const Chain chains[] = {
      {"none", [] {}, 0},
      {"translate, scale",
       [] {
         Translate(-30, 20);
         Scale(2, 1);
       },
       0},
      {"quarter turns",
       [] {
         Rotate(90);
         RotateClockwise(90);
         Rotate(270);
       },
       0},
      {"odd angles",
       [] {
         Rotate(33.3f);
         RotateClockwise(417.5f);
         Rotate(-0.001f);
       },
       0},
      {"a font's draw in a turned panel",
       [] {
         Translate(12.25f, -7.5f);
         Rotate(17);
         PushTransform();
         Scale(0.2f, 0.2f);
         Translate(-185, 340);
       },
       1},
      {"nothing left of a popped push",
       [] {
         Translate(3, 4);
         PushTransform();
         Rotate(45);
         PopTransform();
         Scale(1.5f, 0.75f);
       },
       0},
  };
  for (const Projection& p : projections)
    for (const Chain& c : chains) {
      SCOPED_TRACE(std::to_string(p.right) + " x " + std::to_string(p.top) + ": " + c.name);
      std::vector<float> projection[2], transform[2];
      for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SetRenderPath(kPaths[i]));
        SetWorldProjection(p.right, p.top, p.centre);
        PushTransform();
        c.apply();
        projection[i] = Matrix(&TRenderer::Projection);
        transform[i] = Matrix(&TRenderer::Transform);
        for (int k = 0; k <= c.pushes; ++k) PopTransform();
      }
      for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(projection[0][k], projection[1][k]) << "projection " << k;
        EXPECT_EQ(transform[0][k], transform[1][k]) << "transform " << k;
      }
    }
}

// Each case drawn from the same start on both paths: the frames within one level, and each
// draws something (or, where everything is cut, nothing on either path).
TEST_F(RenderPaths, EveryKindOfDrawGivesTheSamePixels) {
  const TGLName holes = Texture(4, 4, GL_RGBA, 1), opaque = Texture(8, 8, GL_RGB, 2),
                scaled = Texture(5, 3, GL_RGB, 3);
  // Four corners of different colours per quad, textured and not, in runs of both kinds.
  std::vector<TSpriteVertex> sprites;
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>(i % 10) * 9 - 45, y = static_cast<float>(i / 10) * 14 - 42;
    const float f = static_cast<float>(i) / 60;
    sprites.push_back({x, y + 6, 0, 1, 1, f, 0, 1});
    sprites.push_back({x + 7, y + 6, 1, 1, 0, 1, f, 0.5f});
    sprites.push_back({x + 7, y, 1, 0, f, 0, 1, 1});
    sprites.push_back({x, y, 0, 0, 0.25f + f / 2, 0.5f, 1 - f, 0.75f});
  }
  // More quads than one draw of the shader path takes.
  std::vector<TSpriteVertex> many;
  for (int i = 0; i < 20000; ++i) {
    const float x = static_cast<float>(i % 200) / 2 - 50, y = static_cast<float>(i / 200) - 50;
    for (const auto& [cx, cy] : {std::pair{0.0f, 0.6f}, {0.4f, 0.6f}, {0.4f, 0.0f}, {0.0f, 0.0f}})
      many.push_back({x + cx, y + cy, cx, cy, 0.3f, static_cast<float>(i % 7) / 7, 0.6f, 1});
  }
  struct Case {
    const char* name;
    std::function<void()> draw;
    bool lit;
  };
  const Case cases[] = {
      {"textured, tinted, turned",
       [&] {
         BindTexture(opaque);
         SetColour(1, 0.5f, 0.25f, 0.8f);
         TTransformScope scope;
         Rotate(30);
         DrawTexturedRect(-20, 20, 20, -20);
       },
       true},
      {"texture 0 gives the colour alone",
       [&] {
         BindTexture(0);
         SetColour(0.2f, 0.6f, 1, 1);
         DrawTexturedRect(-30, 10, 25, -35);
       },
       true},
      {"repeats, reversed and scaled coordinates",
       [&] {
         BindTexture(scaled);
         TTransformScope scope;
         Translate(-10, 5);
         Scale(1.5f, 0.75f);
         DrawTexturedRect(-20, 30, 20, -30, {2, 3, -1, -0.5f});
       },
       true},
      {"batch colours per rectangle",
       [&] {
         BindTexture(opaque);
         TQuadBatch quads;
         quads.Colour(1, 0, 0, 1);
         quads.Rect(-40, 40, -10, 10);
         quads.Colour(0, 1, 0, 0.5f);
         quads.Rect(-20, 20, 10, -10, {0.25f, 0.25f, 0.75f, 0.75f});
         quads.Colour(0.3f, 0.3f, 1, 1);
         quads.Rect(5, -5, 40, -40);
       },
       true},
      {"transparent texels and alpha 0 are cut, even when added",
       [&] {
         SetBlend(TBlend::Additive);
         BindTexture(holes);
         DrawTexturedRect(-40, 40, 0, 0);
         SetColour(1, 1, 1, 0);
         BindTexture(0);
         DrawTexturedRect(0, 0, 40, -40);
         SetBlend(TBlend::Alpha);
       },
       true},
      {"only alpha 0: nothing at all",
       [&] {
         SetColour(1, 0.5f, 0.2f, 0);
         SetBlend(TBlend::Additive);
         DrawTexturedRect(-40, 40, 40, -40);
         SetBlend(TBlend::Alpha);
       },
       false},
      {"glows added over a mix",
       [&] {
         BindTexture(opaque);
         SetColour(0.4f, 0.2f, 0.9f, 0.6f);
         DrawTexturedRect(-30, 30, 30, -30);
         SetBlend(TBlend::Additive);
         SetColour(0.5f, 0.35f, 0.1f, 1);
         DrawTexturedRect(-10, 40, 40, -10);
         DrawTexturedRect(-5, 20, 20, -5);
         SetBlend(TBlend::Alpha);
       },
       true},
      {"colours beyond 0..1 are clamped",
       [&] {
         BindTexture(opaque);
         SetColour(1.6f, -0.5f, 2, 1.3f);
         DrawTexturedRect(-30, 30, 30, -30);
       },
       true},
      {"sprite arrays: each quad in its last corner's colour",
       [&] {
         SetBlend(TBlend::Additive);
         {
           const TSpriteArrays arrays;
           arrays.Draw(holes, sprites.data(), 120);
           arrays.Draw(0, sprites.data() + 120, sprites.size() - 120);
         }
         SetBlend(TBlend::Alpha);
         DrawTexturedRect(-5, 48, 5, 44);  // in the white the arrays leave
       },
       true},
      {"sprite arrays beyond one draw",
       [&] {
         const TSpriteArrays arrays;
         arrays.Draw(opaque, many.data(), many.size());
       },
       true},
      {"a picture and a tiled background",
       [&] {
         TBackGround back(scaled, 3, 2);
         back.Colour = {0.8f, 0.9f, 1, 1};
         back.Draw();
         TStaticImage image(holes, 10, -5, 30, 20);
         image.Colour = {1, 1, 0.5f, 0.7f};
         image.Draw();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> frames[2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(SetRenderPath(kPaths[i]));
      glClear(GL_COLOR_BUFFER_BIT);
      BindTexture(0);
      SetColour(1, 1, 1, 1);
      c.draw();
      frames[i] = ReadFrame();
    }
    EXPECT_EQ(Lit(frames[0]) > 0, c.lit);
    const TDiff d = Compare(frames[0], frames[1]);
    Note(d);
    EXPECT_LE(d.maxLevel, 1) << d.over1 << " pixels differ by more than one level";
  }
  for (TGLName t : {holes, opaque, scaled}) DeleteTexture(t);
}

// What the engine's units keep of the state: a text restores the colour it found, the
// sprite arrays leave white, a deleted texture is no longer drawn with, and a path that takes
// over draws on from the colour, texture and projection of the one before.
TEST_F(RenderPaths, StateCarriesOverAsTheFixedPathKeepsIt) {
  for (TRenderPath path : kPaths) {
    SCOPED_TRACE(RenderPathName(path));
    ASSERT_TRUE(SetRenderPath(path));
    float c[4];
    SetColour(0.25f, 0.5f, 0.75f, 0.5f);
    {
      const TSpriteArrays arrays;
    }
    Renderer().CurrentColour(c);
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{1, 1, 1, 1}));

    TGLName t = Texture(2, 2, GL_RGB, 4);
    EXPECT_EQ(Renderer().BoundTexture(), t);  // a new texture stays bound
    DeleteTexture(t);
    EXPECT_EQ(Renderer().BoundTexture(), 0u);
  }

  TGLName t = Texture(4, 4, GL_RGB, 5);
  std::vector<uint8_t> frames[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SetRenderPath(kPaths[i]));
    SetWorldProjection(200, 100, false);
    BindTexture(t);
    SetColour(0.9f, 0.4f, 0.2f, 0.8f);
    ASSERT_TRUE(SetRenderPath(kPaths[1 - i]));  // the other path draws from here
    glClear(GL_COLOR_BUFFER_BIT);
    DrawTexturedRect(20, 80, 150, 10);
    frames[i] = ReadFrame();
  }
  EXPECT_GT(Lit(frames[0]), 10000u);
  const TDiff d = Compare(frames[0], frames[1]);
  Note(d);
  EXPECT_LE(d.maxLevel, 1);
  SetWorldProjection(100, 100, true);
  DeleteTexture(t);
}

// A scene whose bottom two objects go into the static layer's picture, drawn in a viewport
// with bars beside it: the picture copied onto the frame by a blit (the fixed path, and the
// shader path where GL has one) and by a quad (the shader path on ES 2.0) gives the same
// frame, and what is drawn after the copy still lands in the viewport.
TEST_F(RenderPaths, StaticLayerPictureCopiesAlikeByBlitAndByQuad) {
  TGLName tile = Texture(8, 8, GL_RGB, 6), holes = Texture(4, 4, GL_RGBA, 7);
  TGEN2DScene scene;
  TBackGround back(tile, 3, 2);
  TStaticImage plate(holes, -10, 5, 50, 30);
  TStaticImage moving(tile, 20, -20, 30, 30);  // a colour of its own each frame: never held
  scene.AddObject(&back);
  scene.AddObject(&plate);
  scene.AddObject(&moving);
  SetActiveScene(&scene);
  glViewport(40, 30, 560, 420);
  struct Way {
    const char* name;
    TRenderPath path;
    bool quad;
  };
  const Way ways[] = {{"fixed, blit", TRenderPath::Fixed, false},
                      {"shaders, blit", TRenderPath::Shaders, false},
                      {"shaders, quad", TRenderPath::Shaders, true}};
  std::vector<uint8_t> frames[3];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ways[i].name);
    ASSERT_TRUE(SetRenderPath(ways[i].path));
    SetPictureCopyByQuad(ways[i].quad);
    for (int f = 0; f < kSettle; ++f) {
      moving.Colour = {1, 0.5f + 0.01f * static_cast<float>(f), 0.5f, 1};
      SceneDrawHook();
    }
    EXPECT_EQ(StaticLayerObjects(), 2u);
    frames[i] = ReadFrame();
  }
  SetPictureCopyByQuad(false);
  ActiveScene = nullptr;
  EXPECT_EQ(PixelAt(20, 240).g, 0);  // the bar left of the viewport
  EXPECT_GT(Lit(frames[0]), 200000u);
  for (int i = 1; i < 3; ++i) {
    const TDiff d = Compare(frames[0], frames[i]);
    Note(d);
    EXPECT_LE(d.maxLevel, 1) << ways[i].name;
  }
  DeleteTexture(tile);
  DeleteTexture(holes);
}

// ---- The game, both ways ------------------------------------------------------------------
namespace {
struct TBothWays {
  TDiff diff;
  size_t layered[2] = {};  // objects in the static layer's picture on each path
  size_t lit = 0;
};

// The active scene as it stands, drawn on each path once the static layer has settled there;
// `shot` keeps both frames as PNGs.
TBothWays DrawBothPaths(GameDriver& game, const std::string& shot = "") {
  const TRenderPath started = ActiveRenderPath();
  std::vector<uint8_t> frames[2];
  TBothWays r;
  int w = 0, h = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(SetRenderPath(kPaths[i]));
    for (int k = 0; k < kSettle; ++k) GameDriver::ReadFrame(w, h);
    frames[i] = GameDriver::ReadFrame(w, h);
    r.layered[i] = StaticLayerObjects();
    if (!shot.empty()) {
      EXPECT_TRUE(game.Screenshot(ArtifactDir() + "paths_" + shot + "_" +
                                  (i == 0 ? "fixed" : "shaders") + ".png"));
    }
  }
  EXPECT_TRUE(SetRenderPath(started));
  r.diff = Compare(frames[0], frames[1]);
  r.lit = Lit(frames[0]);
  return r;
}

void Enter(GameDriver& g, TGEN2DScene* scene) {
  SetActiveScene(scene);
  g.Frames(20);
}

// Walls that close off pieces and burst the balls trapped in them, as finished lines do.
void CloseOffCorner(TField& f) {
  const float walls[][4] = {{22, 44, 22, -44}, {-35, 30, 22, 30}, {-22, 30, -22, -44}};
  for (const auto& w : walls) {
    f.Lines.insert(f.Lines.begin(), std::make_unique<TLINE>(w[0], w[1], w[2], w[3]));
    f.CloseOff(w[0], w[1], w[2], w[3]);
  }
}

void Sparks() {
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(i) * 6 - 20, y = static_cast<float>(i % 4) * 18 - 30;
    ParticleSys->EmitSplash(6, Vector4(1.4f, 0.6f, 0.3f, 1), x, y);
    ParticleSys->EmitDet(3, x + 2, y - 2);
    ParticleSys->EmitFire(Vector4(0.5f, 0.7f, 1, 1), x - 1, y + 3);
  }
  ParticleSys->EmitScorePopup(250, 1, 0, 0);
  ParticleSys->EmitScorePopup(40, 2, 20, -20);
}
}  // namespace

TEST(RenderPathsGame, EveryScreenAndPlayDrawTheSame) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 400));
  const std::string log = ReadFile(game.dir() + "log.txt");
  EXPECT_NE(log.find(std::string("Renderer: ") + RenderPathName(ActiveRenderPath()) + "\r\n"),
            std::string::npos);
  ShowPopups = true;
  game.MoveMousePixel(600, 420);  // away from every item
  game.Frames(30);

  struct Case {
    const char* name;
    std::function<void(GameDriver&)> enter;
    bool layered;  // the static layer holds part of the frame
    const char* shot;
  };
  std::vector<Case> cases = {
      {"main menu", [](GameDriver& g) { Enter(g, MainMenuScene); }, true, "mainmenu"},
      {"difficulty", [](GameDriver& g) { Enter(g, DifficultyScene); }, true, ""},
      {"options", [](GameDriver& g) { Enter(g, OptionsScene); }, true, ""},
      {"top 10", [](GameDriver& g) { Enter(g, HighScoreScene); }, true, ""},
      {"credits", [](GameDriver& g) { Enter(g, CreditsScene); }, true, "credits"},
  };
  for (int page = 1; page <= kTutorialPageCount; ++page)
    cases.push_back({"tutorial page",
                     [page](GameDriver& g) {
                       TutorialPage = page;
                       Enter(g, TutorialScene);
                     },
                     true, page == 2 ? "tutorial2" : ""});
  const std::vector<Case> play = {
      {"countdown",
       [](GameDriver& g) {
         StartSeededGame(2024, 2);
         g.Frames(12);
       },
       true, ""},
      {"balls and a growing line",
       [](GameDriver& g) {
         ASSERT_TRUE(g.FramesUntil([] { return !GetReady; }, 400));
         g.Frames(60);  // the balls spread out
         g.MoveMouse(5, -10);
         g.Frames(1);
         g.Press(0);
         g.Frames(8);
       },
       true, ""},
      {"pieces revealed, balls bursting, sparks and points",
       [](GameDriver& g) {
         g.Release(0);
         g.Frames(1);
         CloseOffCorner(*GameField);
         g.Frames(4);  // the pieces flash their frames and the bursts fly
         Sparks();
         g.Frames(2);
       },
       true, "play"},
      {"the picture faded in",
       [](GameDriver& g) { g.Frames(160); },
       true, "picture"},
      {"pause",
       [](GameDriver& g) {
         g.Type(27);
         g.Frames(3);
       },
       true, ""},
      {"game over",
       [](GameDriver& g) {
         g.Type(27);
         g.Frames(3);
         GameField->GameOver();
         g.Frames(30);
       },
       true, "gameover"},
  };
  cases.insert(cases.end(), play.begin(), play.end());

  int worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter(game);
    const TBothWays r = DrawBothPaths(game, c.shot);
    Note(r.diff);
    worst = std::max(worst, r.diff.maxLevel);
    EXPECT_GT(r.lit, 10000u);
    EXPECT_LE(r.diff.maxLevel, 1) << r.diff.over1 << " pixels differ by more than one level";
    EXPECT_EQ(r.layered[0], r.layered[1]);
    EXPECT_EQ(r.layered[1] > 0, c.layered);
  }
  std::cout << "Largest difference between the paths: " << worst << " level(s) per channel\n";
}
