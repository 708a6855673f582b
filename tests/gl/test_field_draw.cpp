// The playing field on screen: walls, pieces (picture and frame), a ball with its halo and a
// growing line land where they belong; batched particles give exactly the pixels of one quad
// per particle; a picture that cannot be decoded leaves no texture behind. Then the field in
// the real game: a round in progress kept as a screenshot, and a round won by real clicks
// handing over to the next round and picture.
#include <GL/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_ball.h"
#include "game_cursor.h"
#include "game_driver.h"
#include "game_field.h"
#include "game_particles.h"
#include "game_pictures.h"
#include "game_pieces.h"
#include "play_screen.h"
#include "game_screens.h"
#include "game_options.h"
#include "game_splitline.h"
#include "game_state.h"
#include "gen2DScene.h"
#include "genGLRender.h"
#include "genTextures.h"
#include "genUtils.h"
#include "gl_fixture.h"
#include "main_menu_screen.h"
#include "screen_shot.h"
#include "seeded_round.h"
#include "test_files.h"
#include "test_screens_support.h"

namespace {
// A texture of one colour, 4 x 4.
TGLName Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(4 * 4 * 3);
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
  }
  return CreateTexture(4, 4, GL_RGB, px.data());
}

// A 4 x 4 pattern of two colours, so texture coordinates show in the pixels.
TGLName Checker(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (int i = 0; i < 16; ++i) {
    const bool on = (i % 4 + i / 4) % 2 == 0 || i < 4;
    px[i * 4] = on ? r : 20;
    px[i * 4 + 1] = on ? g : 40;
    px[i * 4 + 2] = on ? b : 60;
    px[i * 4 + 3] = 255;
  }
  return CreateTexture(4, 4, GL_RGBA, px.data());
}

class FieldDraw : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    ResetGameState();
    AspectFactor = 0.75;
    GameRunning = true;
    SystemCursorShown = true;
    RandSeed = 5;
    particles_ = std::make_unique<TParticleSystem>(scene_);
    ParticleSys = particles_.get();
  }
  void TearDown() override { ParticleSys = nullptr; }
  TParticleSystem& ps() { return *particles_; }

  TGEN2DScene scene_;
  std::unique_ptr<TParticleSystem> particles_;
};
}  // namespace

TEST_F(FieldDraw, ObjectsLandWhereTheyBelong) {
  const TGLName grey = Solid(64, 64, 64), red = Solid(255, 0, 0), green = Solid(0, 255, 0),
                blue = Solid(0, 0, 255), dim = Solid(0, 0, 64), white = Solid(255, 255, 255);
  TField field;
  field.FieldBackground.Texture = grey;
  field.SetBorders();
  field.Lines.insert(field.Lines.begin(), std::make_unique<TLINE>(0, 44, 0, -44));
  for (auto& wall : field.Lines) wall->Texture = red;

  GamePicture = green;
  TFreePart& shown = field.RevealPiece(-35, 44, 0, 0);
  shown.PictureAlpha = 1;
  TFreePart& framed = field.RevealPiece(0, 44, 35, 20);
  framed.BorderAlpha = 1;
  framed.BorderTexture = white;
  GamePicture = 0;

  auto ball = std::make_unique<TBALL>();
  ball->Owner = &field;
  ball->X = -20;
  ball->Y = -20;
  ball->SetWidth(6);
  ball->SetHeight(6);
  ball->Angle = 0;
  ball->GlowScale = 1;
  ball->Texture = blue;
  ball->ShadowTexture = dim;
  field.Balls.push_back(std::move(ball));

  LineSpeed = 0;
  StartLine(field, false, 30, -20);
  TDET& line = *field.GrowingLines[0];
  line.Texture = white;
  line.ExtUp = line.ExtDown = 10;

  field.Draw();
  struct Probe {
    const char* what;
    float x, y;  // world
    TRgba colour;
  } probes[] = {
      {"background", 30, 0, {64, 64, 64, 255}},
      {"interior wall", 10, -30, {255, 0, 0, 255}},
      {"border wall", 45, -30, {255, 0, 0, 255}},
      {"picture of the shown piece", -10, 20, {0, 255, 0, 255}},
      {"frame of the new piece, top strip", 27, 43.55f, {255, 255, 255, 255}},
      {"inside the frame", 27, 32, {64, 64, 64, 255}},
      {"ball", -10, -20, {0, 0, 255, 255}},
      {"halo beside the ball", -7, -20, {64, 64, 128, 255}},
      {"growing line", 30, -25, {255, 255, 255, 255}},
      {"beyond the line's end", 30, -31.5f, {64, 64, 64, 255}},
      {"left of the field", -40, 0, {0, 0, 0, 255}},
  };
  for (const Probe& p : probes) EXPECT_TRUE(NearColour(WorldPixel(p.x, p.y), p.colour)) << p.what;

  // Pieces without a picture draw nothing at all, frame included.
  glClear(GL_COLOR_BUFFER_BIT);
  field.FieldBackground.Texture = 0;
  for (auto& wall : field.Lines) wall->Texture = 0;
  field.Lines.clear();
  field.Balls.clear();
  field.GrowingLines.clear();
  shown.Texture = framed.Texture = 0;
  field.Draw();
  EXPECT_TRUE(FrameIsBlack());
}

TEST_F(FieldDraw, BatchedParticlesMatchOneQuadEach) {
  const TGLName sparkTex = Checker(255, 200, 80), dustTex = Checker(120, 255, 255),
                plate = Solid(90, 30, 160);
  ShowPopups = true;
  for (int i = 0; i < 120; ++i) {
    const float x = static_cast<float>(i % 23) * 4 - 45, y = static_cast<float>(i % 17) * 5 - 40;
    ps().EmitSplash(1, Vector4(1.5f - (i % 5) * 0.3f, 0.4f, 0.9f, 1), x, y);
    ps().EmitDet(3, x + 1, y - 1);
    ps().EmitFire(Vector4(0.6f, 0.3f + (i % 3) * 0.2f, 0.1f, 1), x - 1, y + 2);
    if (i == 40 || i == 80) ps().EmitScorePopup(100 + i, i == 40 ? 1 : 3, x, y);
  }
  ps().Update(300);  // move and fade them a little
  for (size_t i = 0; i < ps().Count(); ++i) {
    TGENBase2DSceneObject& p = ps().At(i);
    if (dynamic_cast<TBallSplashParticle*>(&p)) p.Texture = sparkTex;
    if (dynamic_cast<TDEtParticle*>(&p)) p.Texture = dustTex;
    if (dynamic_cast<TFireParticle*>(&p)) p.Texture = 0;  // a missing texture: untextured
    if (dynamic_cast<TLDEtParticle*>(&p)) p.Texture = plate;
  }

  ps().Draw();
  const std::vector<uint8_t> batched = ReadFrame();

  glClear(GL_COLOR_BUFFER_BIT);
  for (size_t i = 0; i < ps().Count(); ++i) {
    TGENBase2DSceneObject& p = ps().At(i);
    if (dynamic_cast<TLDEtParticle*>(&p)) {
      p.Draw();
      continue;
    }
    BindTexture(p.Texture);
    glColor4f(p.Colour.x, p.Colour.y, p.Colour.z, p.Colour.w);
    glPushMatrix();
    glTranslatef(p.X, p.Y, 0);
    glBlendFunc(GL_ONE, GL_ONE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-p.HalfWidth, p.HalfHeight);
    glTexCoord2f(1, 1);
    glVertex2f(p.HalfWidth, p.HalfHeight);
    glTexCoord2f(1, 0);
    glVertex2f(p.HalfWidth, -p.HalfHeight);
    glTexCoord2f(0, 0);
    glVertex2f(-p.HalfWidth, -p.HalfHeight);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPopMatrix();
  }
  const std::vector<uint8_t> reference = ReadFrame();

  size_t differing = 0, lit = 0;
  for (size_t i = 0; i < reference.size(); i += 4) {
    differing += batched[i] != reference[i] || batched[i + 1] != reference[i + 1] ||
                 batched[i + 2] != reference[i + 2];
    lit += reference[i] || reference[i + 1] || reference[i + 2];
  }
  EXPECT_GT(lit, 20000u);
  EXPECT_EQ(differing, 0u);
}

// A round in progress in the real game with its own art, kept for a look: the field in play,
// its revealed pieces showing the picture and a line growing where it was clicked.
TEST(FieldDrawGame, RoundInProgressScreenshot) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 300));
  TField& field = StartSeededGame(2024, 2);
  ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400, 166));
  game.Frames(150, 166);  // the balls spread out and slow down

  // Three walls, each closing off what it can, as finished split lines do.
  const float walls[][4] = {{22, 44, 22, -44}, {-35, 30, 22, 30}, {-22, 30, -22, -44}};
  for (const auto& w : walls) {
    field.Lines.insert(field.Lines.begin(), std::make_unique<TLINE>(w[0], w[1], w[2], w[3]));
    field.CloseOff(w[0], w[1], w[2], w[3]);
  }
  ASSERT_FALSE(field.Pieces.empty());
  game.Frames(160, 166);  // the pieces flash their frames and fade the picture in
  for (const auto& p : field.Pieces) EXPECT_TRUE(p->Done);

  game.MoveMouse(5, -10);
  game.Frames(1);
  game.Press(0);
  game.Frames(12, 166);
  game.Release(0);
  game.Frames(1, 166);
  const std::string path = screens_test::ArtifactPath("field_round.png");
  ASSERT_TRUE(game.Screenshot(path));
  TShot shot;
  ASSERT_TRUE(shot.Load(path));
  EXPECT_TRUE(Matches(shot, kPlaying)) << Describe(shot, kPlaying);
  ASSERT_EQ(field.GrowingLines.size(), 1u);

  // The same frame without the pieces, then without the line: each must have been seen.
  TempDir dir;
  TShot without;
  auto pieces = std::move(field.Pieces);
  field.Pieces.clear();
  ASSERT_TRUE(game.Screenshot(dir.path() + "a.png") && without.Load(dir.path() + "a.png"));
  field.Pieces = std::move(pieces);
  for (const auto& p : field.Pieces) {
    // Pieces are in field units; the field's centre is world x 10.
    const int left = PixelX(p->Left + 10), top = PixelY(p->Top);
    const TRect r{left, top, PixelX(p->Right + 10) - left, PixelY(p->Bottom) - top};
    EXPECT_GT(shot.Changed(without, r), r.w * r.h / 10) << "piece at " << p->Left << ", " << p->Top;
  }
  const TDET& line = *field.GrowingLines[0];
  auto lines = std::move(field.GrowingLines);
  field.GrowingLines.clear();
  ASSERT_TRUE(game.Screenshot(dir.path() + "b.png") && without.Load(dir.path() + "b.png"));
  const TRect column{PixelX(line.X) - 2, PixelY(line.Y + line.ExtUp), 5,
                     PixelY(line.Y - line.ExtDown) - PixelY(line.Y + line.ExtUp)};
  EXPECT_GT(shot.Changed(without, column), column.h / 4) << "the growing line";
  field.GrowingLines = std::move(lines);
}

TEST_F(FieldDraw, UndecodablePictureLeavesNoTexture) {
  TempDir dir;
  const std::string good = std::string(VORTIQ_GAME_DIR) + "/data/images/default/nebula.jpg";
  ASSERT_TRUE(std::filesystem::exists(good));
  WriteFile(dir.path() + "broken.jpg", "no JPEG here");
  PictureList = {good, dir.path() + "broken.jpg"};
  LoadPicture(0);
  ASSERT_NE(GamePicture, 0u);
  LoadPicture(1);
  EXPECT_EQ(GamePicture, 0u);  // not the name of the texture just deleted

  TField field;
  TFreePart& piece = field.RevealPiece(-35, 44, 35, -44);
  piece.PictureAlpha = 1;
  field.Draw();
  EXPECT_TRUE(FrameIsBlack());  // pieces without a picture draw nothing
  PictureList.clear();
}

// Slow balls held in the top-left corner, then two real clicks: the vertical line closes off
// everything right of the corner column, the horizontal one the column below the corner,
// 98% in all: the round is won, the whole picture shows, and round 2 starts with the next
// picture.
TEST(FieldGame, ClicksCloseOffTheFieldAndWinTheRound) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.FramesUntil([] { return ActiveScene == MainMenuScene; }, 300));
  AutoContinue = true;
  TField& field = StartSeededGame(99, 2);
  ASSERT_TRUE(game.FramesUntil([] { return !GetReady; }, 400, 166));
  const TGLName firstPicture = GamePicture;
  EXPECT_NE(firstPicture, 0u);
  for (size_t i = 0; i < field.Balls.size(); ++i) {
    TBALL& b = *field.Balls[i];
    b.X = -31;
    b.Y = 40 - static_cast<float>(i % 2) * 2;
    b.SetWidth(4);
    b.SetHeight(4);
    b.Speed = b.CruiseSpeed = 0.05f;
  }
  const int32_t scoreBefore = Score;

  game.Click(-16, -20, 0);  // vertical at field x -26
  ASSERT_TRUE(game.FramesUntil([] { return !LineGrowing; }, 600, 166));
  ASSERT_EQ(field.Pieces.size(), 1u);
  const float wallX = field.Lines.front()->X1;  // the cursor lands on a pixel near -26
  EXPECT_NEAR(wallX, -26, 0.2f);
  EXPECT_EQ(Score, scoreBefore + RoundEven((35.0 - wallX) * 88 / 10));
  game.Click(-20, 30, 1);  // horizontal at y 30 in the corner column
  ASSERT_TRUE(game.FramesUntil([] { return !LineGrowing; }, 600, 166));

  ASSERT_EQ(field.Pieces.size(), 1u);
  EXPECT_TRUE(field.Pieces[0]->IsWholeField);
  EXPECT_EQ(FrozenPercent, 98);
  EXPECT_EQ(Lives, 4);
  game.Frames(60, 166);
  EXPECT_TRUE(game.Screenshot(screens_test::ArtifactPath("field_won_round.png")));

  ASSERT_TRUE(game.FramesUntil([] { return RoundNo == 2; }, 400, 166));
  EXPECT_EQ(PictureIndex, 1);
  EXPECT_NE(GamePicture, 0u);
  EXPECT_EQ(TimeLeft, 900000);  // one second less than round 1
  EXPECT_TRUE(field.Pieces.empty());
  EXPECT_EQ(field.Lines.size(), 4u);
  game.Frames(2, 166);
  EXPECT_EQ(FrozenPercent, -1);
}
