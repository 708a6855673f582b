/*
 * Runs and draws the parts the menu screens share. In a frame, MenuMouseInput updates hover flags
 * and fires the items' callbacks; the fade functions turn hover and elapsed ticks into alpha, and
 * the draw functions show that alpha. TScreen builds a screen: Begin makes the scene that the Add
 * methods fill, and Release drops it with its objects.
 */
#include "menu_common.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

#include "game_particles.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "mainmenu_scene.h"

const char* const kFooterText = "VORTIQ ARENA  (C) 2026 CORVANE";

namespace {
constexpr float kFadePerTick = 1.0f / 5000.0f;
constexpr float kBarLit = 0.6f;
constexpr float kBarRest = 0.29f;
}  // namespace

// Clicks fire on release: latch holds the button state of the previous call, so latch set with the
// button now up means it was just let go. The caller has to keep latch between frames. Returns
// true only when a click was handled, not for a drag.
bool MenuMouseInput(TMenuItems& items, bool& latch) {
  const bool down = MouseButtons[0] != 0;
  for (TMenuItem& item : items) {
    const bool hovered = item.IsEnabled() && item.hit.Contains(CursorX, CursorY);
    if (hovered && !item.hover) {
      if (item.bar) item.bar->Colour.w = kBarLit;
      PlaySound("bon", false);
    }
    item.hover = hovered;
    if (item.drag) {
      // While hovered, drag runs from the second frame of a press on, and once more on the release
      // frame before release.
      if (latch && hovered) item.drag();
      if (latch && hovered && !down && item.release) item.release();
      continue;
    }
    if (latch && !down && hovered) {
      LastChar = 0;
      latch = false;
      if (item.clickSound) PlaySound("le", false);
      if (item.click) item.click();
      // Leaves at once, as the click may have changed the screen; later items keep their old hover
      // flags until the next call.
      return true;
    }
  }
  latch = down;
  return false;
}

void UpdateTextFade(TMenuItem& item, uint32_t dt) {
  const float step = static_cast<float>(dt) * kFadePerTick;
  if (item.fade == TTextFade::Blink) {
    if (!item.hover) {
      item.alpha = item.restAlpha ? item.restAlpha() : 1.0f;
    } else {
      item.alpha -= step;
      // At 1/5000 per tick the fall from 1.0 to 0.3 takes about 3500 ticks, then the text jumps
      // back to full.
      if (item.alpha < 0.3f) item.alpha = 1.0f;
    }
    return;
  }
  if (item.hover) {
    item.alpha += step;
    if (item.alpha > 1.0f) item.alpha = 1.0f;
  } else if (item.alpha >= 0.5f) {
    item.alpha -= step;
    // Just under 0.5, so the test above fails next time and the alpha stays put until a hover
    // raises it.
    if (item.alpha < 0.5f) item.alpha = 0.499f;
  }
}

void UpdateMenuFades(TMenuItems& items, uint32_t dt) {
  for (TMenuItem& item : items) UpdateTextFade(item, dt);
}

void FadeBars(const std::vector<TStaticImage*>& bars, uint32_t dt) {
  for (TStaticImage* bar : bars) {
    float& a = bar->Colour.w;
    // A lit bar falls from 0.6 to 0.3 in about 1500 ticks, then rests at 0.29. An alpha of -90 or
    // less is left untouched.
    if (a > 0.3f)
      a -= static_cast<float>(dt) * kFadePerTick;
    else if (a > -90.0f)
      a = kBarRest;
  }
}

void SetBarsAlpha(const std::vector<TStaticImage*>& bars, float alpha) {
  for (TStaticImage* bar : bars) bar->Colour.w = alpha;
}

void EmitEmberRing(TParticleSystem& particles) {
  const float twoPi = 2.0f * std::numbers::pi_v<float>;
  const float aspect = static_cast<float>(AspectFactor);
  for (float a = 0; a < twoPi; a += std::numbers::pi_v<float> / 6.0f * RandomFloat())
    particles.EmitFire(Vector4(0.9f, 0.9f, 1.0f, 1.0f), 17.0f * std::cos(a) - 30.0f,
                       17.0f * std::sin(a) / aspect);
}

void UpdateEmberRing(uint32_t& timer, uint32_t dt, TParticleSystem* particles, TRingPace pace) {
  // With dt 60 the timer reads 60, then 120, and the third call emits; RestAfterEmit leaves it at
  // 0, the other pace at 60.
  if (timer > 100) {
    if (particles) EmitEmberRing(*particles);
    timer = 0;
    if (pace == TRingPace::RestAfterEmit) return;
  }
  timer += dt;
}

void DrawMenuText(FontObj* font, const std::string& text, float x, float y, float sx, float sy,
                  TVector4 colour) {
  if (!font) return;
  glPushMatrix();
  // Scales the position too: the footer's x of -410 at 0.2 lands at -82.
  glScalef(sx, sy, 1);
  font->Color = colour;
  font->DrawText(text, x, y, 0);
  glPopMatrix();
}

void DrawMenuItem(const TMenuItem& item, FontObj* font) {
  if (item.text.empty() || (!item.drawnWhenDisabled && !item.IsEnabled())) return;
  DrawMenuText(font, item.text, item.penX, item.penY, item.scaleX, item.scaleY,
               Vector4(1, 1, 1, item.alpha));
}

void DrawMenuItems(const TMenuItems& items, FontObj* font) {
  for (const TMenuItem& item : items) DrawMenuItem(item, font);
}

void DrawFooter(FontObj* font) {
  DrawMenuText(font, kFooterText, -410, -950, 0.2f, 0.25f, Vector4(1, 1, 1, 0.8f));
}


bool EscapeToMainMenu() {
  if (LastChar != 27) return false;
  SetActiveScene(MainMenuScene);
  PlaySound("le", false);
  // Cleared so the next screen does not take the same key press as its own.
  LastChar = 0;
  return true;
}

void GoBack(TGEN2DScene* scene) {
  // A screen is always entered from another, so Previous is set; the fallback only keeps a
  // scene active should that ever change.
  SetActiveScene(scene->Previous ? scene->Previous : MainMenuScene);
}

TGEN2DScene* TScreen::Begin() {
  Release();
  scene_ = std::make_unique<TGEN2DScene>();
  global_ = scene_.get();
  return global_;
}

void TScreen::Release() {
  if (scene_ && ActiveScene == scene_.get()) ActiveScene = nullptr;  // never left dangling
  scene_.reset();  // unlinks, so the objects can go in any order
  objects_.clear();
  global_ = nullptr;
}

TStaticImage* TScreen::AddImage(const char* key, float x, float y, float w, float h,
                                float alpha) {
  TStaticImage* image = Add<TStaticImage>(GetTexture(key), x, y, w, h);
  image->Colour.w = alpha;
  return image;
}

TParticleSystem* TScreen::AddParticles() {
  // Begin has to come first, since global_ is dereferenced here.
  return Keep(std::make_unique<TParticleSystem>(*global_));
}

void TScreen::AddBackdrop() {
  AddImage("bgimage", 0, 0, 100, 50.0f / static_cast<float>(AspectFactor));
}

void TScreen::AddTitleDecor() {
  const float aspect = static_cast<float>(AspectFactor);
  Add<TRIP>();
  AddImage("vqa", -29, 5, 26, (2600.0f / 363.0f) / aspect);
  AddImage("mh", 7, 22, 50, (25.0f / 7.0f) / aspect, 0.3f);
}

float BarHeight() { return (500.0f / 209.0f) / static_cast<float>(AspectFactor); }
