/*
 * Shows the credit texts, a back item and a logo cut into tiles that fade independently.
 * UpdateFades moves the tiles and counts those reaching full, and Update checks that count at
 * intervals to switch assemble, which in turn decides whether a full tile falls again. The pointer
 * credits is set by the build and cleared by the release; the state functions at the end give
 * blank answers while it is null.
 */
#include "credits_screen.h"

#include <vector>

#include "genDraw.h"
#include "genGLRender.h"
#include "genTextures.h"
#include "menu_common.h"

TGEN2DScene* CreditsScene = nullptr;

namespace {
TScreen screen(CreditsScene);

constexpr int kTiles = 5;

struct TNameLine {
  float y;
  const char* text;
  float alpha;
};
// Each name: a dash, a space, the first name, four spaces and the last name.
constexpr TNameLine kNames[] = {
    {160, "- PROGRAMMING -", 1.0f}, {135, "- MAREK    OSTRAVIN", 0.5f},
    {115, "- TESSA    LINDQVARD", 0.5f}, {80, "- ART -", 1.0f},
    {55, "- ILKA    VORNESCU", 0.5f},    {30, "- DARIO    KESTRELLI", 0.5f},
    {-5, "- SOUNDS -", 1.0f},          {-30, "- OREN    BLAUFELD", 0.5f},
};
constexpr const char* kProductLine = "VORTIQ ARENA  V1.0   (C) 2026 CORVANE";

// The logo's tiles fade with the texts; the check whether they gather follows the ember ring.
class TCreditsRoll : public TMenuScreen {
 public:
  explicit TCreditsRoll(TStaticImage* backBar);
  void Update(uint32_t dt) override;

  TCreditsTile tiles[kTiles][kTiles];  // [column][row]
  bool assemble = false;

 private:
  void DrawBody() override;
  void UpdateFades(uint32_t dt) override;
  void DrawLogo() const;

  uint32_t logoTimer_ = 0;
  int fullCount_ = 0;  // tiles that came to full in the last update while gathering
  // Looked up when the roll is constructed, so the texture list has to be loaded before the scene
  // is built.
  TGLName logo_ = GetTexture("cvlogo");
};

TCreditsRoll* credits = nullptr;

TCreditsRoll::TCreditsRoll(TStaticImage* backBar) : TMenuScreen("CREDITS", {backBar}) {
  // Three draws per tile in this order, column by column.
  for (auto& column : tiles)
    for (TCreditsTile& tile : column) {
      tile.alpha = RandomFloat();
      tile.falling = RandomInt(2) != 0;
      tile.speed = 0.3f + RandomFloat();
    }
  TMenuItem back;
  back.text = "-BACK";
  back.penX = -85;
  back.penY = -99;
  back.hit = {-13, 35, -17, -13};
  back.bar = backBar;
  back.click = [] { GoBack(CreditsScene); };
  items_.push_back(std::move(back));
}

void TCreditsRoll::UpdateFades(uint32_t dt) {
  fullCount_ = 0;
  for (auto& column : tiles)
    for (TCreditsTile& tile : column) {
      // With dt = 20 and speed 1 the step is 0.002, so a climb from 0 to 1 takes 10000 units of
      // dt.
      const float step = static_cast<float>(dt) * tile.speed / 10000.0f;
      tile.alpha += tile.falling ? -step : step;
      if (tile.alpha < 0) {
        tile.alpha = 0;
        tile.falling = false;
      } else if (tile.alpha > 1) {
        // A gathered tile keeps rising, so each update with a dt above 0 pushes it past 1 again,
        // and it is cut back and counted anew. That is why fullCount_ can restart from 0 every
        // time and still reach 25 once all tiles rest at full.
        tile.alpha = 1;
        tile.falling = !assemble;  // while gathering a tile that is full stays there
        if (assemble) ++fullCount_;
      }
    }
  TMenuScreen::UpdateFades(dt);
}

void TCreditsRoll::Update(uint32_t dt) {
  TMenuScreen::Update(dt);
  // One-second checks: a logo complete while gathering starts to twinkle, else it gathers.
  if (logoTimer_ > 10000) {
    // While twinkling, the flag turns on whatever the count. While gathering, 25 full tiles turn
    // it off, but 24 leave it on until a later check.
    assemble = !(fullCount_ == kTiles * kTiles && assemble);
    logoTimer_ = 0;
  }
  logoTimer_ += dt;
}

void TCreditsRoll::DrawLogo() const {
  if (logo_ == 0) return;
  TTransformScope logo;
  // Moving before scaling keeps the offset unscaled: the square from -1 to 1 ends up centred on
  // (-2, 3) and 22 units high.
  Translate(-2, 3);
  Scale(11 * static_cast<float>(AspectFactor), 11);
  BindTexture(logo_);
  TQuadBatch quads;
  for (int i = 0; i < kTiles; ++i)
    for (int j = 0; j < kTiles; ++j) {
      // Column 0 spans -1 to -0.6 and takes texture 0 to 0.2. Each right edge uses the same
      // formula as the next left edge, so the tiles meet without gaps.
      const float x0 = 2.0f * i / kTiles - 1, x1 = 2.0f * (i + 1) / kTiles - 1;
      const float y0 = 2.0f * j / kTiles - 1, y1 = 2.0f * (j + 1) / kTiles - 1;
      const float s0 = static_cast<float>(i) / kTiles, s1 = static_cast<float>(i + 1) / kTiles;
      const float t0 = static_cast<float>(j) / kTiles, t1 = static_cast<float>(j + 1) / kTiles;
      quads.Colour(1, 1, 1, tiles[i][j].alpha);
      quads.Rect(x0, y1, x1, y0, {s0, t0, s1, t1});
    }
}

void TCreditsRoll::DrawBody() {
  // Drawn before the texts and items so that they lie on top of the logo.
  DrawLogo();
  for (const TNameLine& line : kNames)
    DrawMenuText(headingFont_, line.text, 180, line.y, 0.3f, 0.407f,
                 Vector4(1, 1, 1, line.alpha));
  DrawMenuText(headingFont_, kProductLine, -180, 180, 0.3f, 0.515f, Vector4(1, 1, 1, 1));
  TMenuScreen::DrawBody();
}
}  // namespace

void BuildCreditsScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  TStaticImage* backBar = screen.AddImage("h1", 10, -15, 40, BarHeight(), 0.3f);
  credits = screen.Add<TCreditsRoll>(backBar);
  credits->particles = screen.AddParticles();
}

void ReleaseCreditsScene() {
  screen.Release();
  // Cleared so that CreditsTile and CreditsAssembling do not reach into a released roll.
  credits = nullptr;
}

TCreditsTile CreditsTile(int column, int row) {
  // An index outside the grid gives a blank tile, the same answer as when there is no scene.
  if (!credits || column < 0 || column >= kTiles || row < 0 || row >= kTiles) return {0, false, 0};
  return credits->tiles[column][row];
}

bool CreditsAssembling() { return credits && credits->assemble; }
