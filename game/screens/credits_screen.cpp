#include "credits_screen.h"

#include <GL/gl.h>

#include <vector>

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

class TCont : public TGENBase2DSceneObject {
 public:
  explicit TCont(TStaticImage* backBar);
  void Draw() override;
  void Update(uint32_t dt) override;
  void MouseInput() override { MenuMouseInput(items_, latch_); }
  void KeyInput() override { MenuScreenKeys(items_); }

  TParticleSystem* particles = nullptr;
  TCreditsTile tiles[kTiles][kTiles];  // [column][row]
  bool assemble = false;

 private:
  void UpdateTiles(uint32_t dt, int& fullCount);
  void DrawLogo() const;

  uint32_t ringTimer_ = 0;
  uint32_t logoTimer_ = 0;
  FontObj* textFont_ = GetFont("xenotron");
  FontObj* footerFont_ = GetFont("machines");
  TGLName logo_ = GetTexture("cvlogo");
  std::vector<TStaticImage*> bars_;
  TMenuItems items_;
  bool latch_ = false;
};

TCont* credits = nullptr;

TCont::TCont(TStaticImage* backBar) : bars_{backBar} {
  MouseInputOn = true;
  KeyInputOn = true;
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

void TCont::UpdateTiles(uint32_t dt, int& fullCount) {
  for (auto& column : tiles)
    for (TCreditsTile& tile : column) {
      const float step = static_cast<float>(dt) * tile.speed / 10000.0f;
      tile.alpha += tile.falling ? -step : step;
      if (tile.alpha < 0) {
        tile.alpha = 0;
        tile.falling = false;
      } else if (tile.alpha > 1) {
        tile.alpha = 1;
        tile.falling = !assemble;  // while gathering a tile that is full stays there
        if (assemble) ++fullCount;
      }
    }
}

void TCont::Update(uint32_t dt) {
  FadeBars(bars_, dt);
  int fullCount = 0;
  UpdateTiles(dt, fullCount);
  UpdateMenuFades(items_, dt);
  UpdateEmberRing(ringTimer_, dt, particles);
  // One-second checks: a logo complete while gathering starts to twinkle, else it gathers.
  if (logoTimer_ > 10000) {
    assemble = !(fullCount == kTiles * kTiles && assemble);
    logoTimer_ = 0;
  }
  logoTimer_ += dt;
}

void TCont::DrawLogo() const {
  if (logo_ == 0) return;
  glPushMatrix();
  glTranslatef(-2, 3, 0);
  glScalef(11 * static_cast<float>(AspectFactor), 11, 1);
  BindTexture(logo_);
  glBegin(GL_QUADS);
  for (int i = 0; i < kTiles; ++i)
    for (int j = 0; j < kTiles; ++j) {
      const float x0 = 2.0f * i / kTiles - 1, x1 = 2.0f * (i + 1) / kTiles - 1;
      const float y0 = 2.0f * j / kTiles - 1, y1 = 2.0f * (j + 1) / kTiles - 1;
      const float s0 = static_cast<float>(i) / kTiles, s1 = static_cast<float>(i + 1) / kTiles;
      const float t0 = static_cast<float>(j) / kTiles, t1 = static_cast<float>(j + 1) / kTiles;
      glColor4f(1, 1, 1, tiles[i][j].alpha);
      glTexCoord2f(s0, t1);
      glVertex2f(x0, y1);
      glTexCoord2f(s1, t1);
      glVertex2f(x1, y1);
      glTexCoord2f(s1, t0);
      glVertex2f(x1, y0);
      glTexCoord2f(s0, t0);
      glVertex2f(x0, y0);
    }
  glEnd();
  glPopMatrix();
}

void TCont::Draw() {
  TGENBase2DSceneObject::Draw();
  const TVector4 white = Vector4(1, 1, 1, 1);
  DrawMenuText(textFont_, "CREDITS", -100, 137, 0.5f, 0.85f, white);
  DrawLogo();
  for (const TNameLine& line : kNames)
    DrawMenuText(textFont_, line.text, 180, line.y, 0.3f, 0.407f, Vector4(1, 1, 1, line.alpha));
  DrawMenuText(textFont_, kProductLine, -180, 180, 0.3f, 0.515f, white);
  DrawMenuItems(items_, textFont_);
  DrawFooter(footerFont_);
}
}  // namespace

void BuildCreditsScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  TStaticImage* backBar = screen.AddImage("h1", 10, -15, 40, BarHeight(), 0.3f);
  credits = screen.Add<TCont>(backBar);
  credits->particles = screen.AddParticles();
}

void ReleaseCreditsScene() {
  screen.Release();
  credits = nullptr;
}

TCreditsTile CreditsTile(int column, int row) {
  if (!credits || column < 0 || column >= kTiles || row < 0 || row >= kTiles) return {0, false, 0};
  return credits->tiles[column][row];
}

bool CreditsAssembling() { return credits && credits->assemble; }
