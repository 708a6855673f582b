/*
 * Turns the mouse and key state into hover changes and actions on a table of items, and fades and
 * draws what results. A menu screen's key pass goes from KeyInput through MenuKeyInput, which
 * wraps the table in callbacks, to MenuKeys, which picks the item; mouse and keys meet again in
 * SetMenuHover and ActivateMenuItem. The passes share LastChar, LastNavKey, ActiveScene, the
 * question of who holds the highlight, and the note of the scene a key opened. A character or key
 * is cleared once used, so that the next reader does not act on it again. TScreen owns what a
 * screen is built from and clears the pointers to its scene when that goes.
 */
#include "menu_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game_particles.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"

TGEN2DScene* MainMenuScene = nullptr;

TRIP::TRIP() : TStaticImage(GetTexture("riper"), 0, 0, 45, 45) { Colour.w = 0.15f; }

// The time is tested before dt is added, and what exceeds 100 is dropped. With dt = 16 the count
// reaches 112 after seven updates, the eighth turns the emblem, and from then on it turns at every
// seventh update.
void TRIP::Update(uint32_t dt) {
  if (Accumulator > 100) {
    Angle += 3;
    Accumulator = 0;
  }
  Accumulator += dt;
}

// The aspect scale has to stay outermost: the quad is turned while still square, then moved, then
// squeezed. Scaled inside the rotation, it would change shape as it turns. At Angle 0 the centre
// is at (-38.9, 2) before the scale.
void TRIP::Draw() {
  const float rad = Angle * std::numbers::pi_v<float> / 180.0f;
  TTransformScope turned;
  Scale(static_cast<float>(AspectFactor), 1);
  Translate(std::cos(rad) / 10 - 39, std::sin(rad) / 10 + 2);
  RotateClockwise(Angle);
  TStaticImage::Draw();  // the plain quad around the origin, since X and Y stay 0
}

const char* const kFooterText = "VORTIQ ARENA  (C) 2026 CORVANE";

namespace {
// A whole unit of alpha takes 5000 ticks, so the way between 0.5 and 1.0 takes 2500.
constexpr float kFadePerTick = 1.0f / 5000.0f;
constexpr float kBarLit = 0.6f;
constexpr float kBarRest = 0.29f;
constexpr float kTextRest = kKeysRestAlpha;  // a Settle item at rest
// Font units below the pen where the capitals of the menu font have their middle.
constexpr float kCapsMiddle = 8.8f;
// The text height (y scale) the highlight bars of BarHeight were made for.
constexpr float kBarTextScale = 0.7f;

// The scene a key pass has opened, until the next key pass takes the note. It is compared by
// address and never followed.
const TGEN2DScene* keysOpened = nullptr;
}  // namespace

bool KeyHighlighted(const TMenuItem& item) { return item.hover && !MouseHasHighlight(); }

// The sound and the light belong to the change from idle to hovered, so calling this in every pass
// with the same value does nothing. When the mouse leaves, the bar keeps its alpha and FadeBars
// lowers it. The test against kBarRest on the keys' side keeps a hidden bar at -100 from being
// raised into view.
void SetMenuHover(TMenuItem& item, bool hovered, bool sound) {
  if (hovered && !item.hover) {
    if (item.bar) item.bar->Colour.w = kBarLit;
    if (sound) PlaySound("bon", false);
  } else if (!hovered && item.hover && item.bar && !MouseHasHighlight() &&
             item.bar->Colour.w > kBarRest) {
    // Keys jump: a trail of fading bars would leave two items lit.
    item.bar->Colour.w = kBarRest;
  }
  item.hover = hovered;
}

void ActivateMenuItem(TMenuItem& item) {
  // Cleared before the action runs, so neither the screen it opens nor the rest of this pass sees
  // the character.
  LastChar = 0;
  if (item.clickSound) PlaySound("le", false);
  if (item.click) item.click();
}

// The latch holds the button state of the pass before, so a click needs one pass with the button
// down and a later one with it up. Where the press began is not recorded: pressing beside an item
// and releasing over it counts as a click on it.
bool MenuMouseInput(TMenuItems& items, bool& latch) {
  const bool down = MouseButtons[0] != 0;
  if (!MouseHasHighlight()) {
    // Followed even while the keys hold the highlight; otherwise a release made in that time would
    // still look like a click once the mouse moves.
    latch = down;
    return false;
  }
  for (TMenuItem& item : items) {
    const bool hovered = item.IsEnabled() && item.hit.Contains(CursorX, CursorY);
    SetMenuHover(item, hovered);
    // In the pass of the release the latch is still set, so drag runs once more at the final
    // cursor position before release does. The latch is not cleared here, and the items after the
    // slider still get their hover updated.
    if (item.drag) {
      if (latch && hovered) item.drag();
      if (latch && hovered && !down && item.release) item.release();
      continue;
    }
    if (latch && !down && hovered) {
      // The pass must end with the action, which may change the scene or the items. Items further
      // down keep their hover flags until the next pass.
      latch = false;
      ActivateMenuItem(item);
      return true;
    }
  }
  latch = down;
  return false;
}

namespace {
TMenuKey CharKey(uint8_t c) {
  switch (c) {
    case 9: return TMenuKey::Next;
    case 13:
    case ' ': return TMenuKey::Activate;
    default: return TMenuKey::None;
  }
}
}  // namespace

bool MenuCharPending() { return CharKey(LastChar) != TMenuKey::None; }

TMenuKey TakeMenuKey() {
  TMenuKey key = TMenuKey::None;
  switch (LastNavKey) {
    case TNavKey::Up:
    case TNavKey::BackTab: key = TMenuKey::Previous; break;
    case TNavKey::Down: key = TMenuKey::Next; break;
    case TNavKey::Left: key = TMenuKey::Left; break;
    case TNavKey::Right: key = TMenuKey::Right; break;
    case TNavKey::None: break;
  }
  if (key != TMenuKey::None) {
    // A character typed in the same frame waits for the next pass.
    LastNavKey = TNavKey::None;
    return key;
  }
  key = CharKey(LastChar);
  if (key != TMenuKey::None) LastChar = 0;
  return key;
}

bool MenuKeys(const TMenuKeyList& list) {
  const TMenuKey key = TakeMenuKey();
  // The key has already been taken by now, so an empty list uses it up as well.
  if (key == TMenuKey::None || list.count == 0) return false;
  // A hover made by the cursor's start, before any pointer event, is no place to start from:
  // the first Down takes the first item even if the centre of the world lies on another.
  const bool hoverIsReal = PointerSeen() || !MouseHasHighlight();
  int current = -1;
  for (int i = 0; i < list.count && current < 0 && hoverIsReal; ++i)
    if (list.hovered(i) && list.selectable(i)) current = i;
  switch (key) {
    case TMenuKey::Next:
    case TMenuKey::Previous: {
      // Going back is a step of count - 1 under the modulo, which avoids negative indexes: with 6
      // items, Previous from 2 gives (2 + 5) % 6 = 1. With no highlight the start is chosen so
      // that the first step lands on an end: Next goes from 5 to 0, Previous from 0 to 5.
      const int step = key == TMenuKey::Next ? 1 : list.count - 1;
      int target = current >= 0 ? current : (key == TMenuKey::Next ? list.count - 1 : 0);
      // After count tries the target is back where it started, so a lone selectable item keeps the
      // highlight and the loop ends even if nothing can be selected. The test after it catches
      // that last case.
      for (int tries = 0; tries < list.count; ++tries) {
        target = (target + step) % list.count;
        if (list.selectable(target)) break;
      }
      if (!list.selectable(target)) return false;
      for (int i = 0; i < list.count; ++i)
        if (i != target) list.setHover(i, false);
      list.setHover(target, true);
      KeysTookHighlight();
      return true;
    }
    case TMenuKey::Activate:
      if (current < 0) return false;
      list.activate(current);
      return true;
    case TMenuKey::Left:
    case TMenuKey::Right:
      if (!list.sideways) return false;
      // current may be -1 here, so the callback has to check the index before using it.
      list.sideways(current, key == TMenuKey::Right ? 1 : -1);
      return true;
    case TMenuKey::None: break;
  }
  return false;
}

void HighlightFirstItem(TMenuItems& items) {
  // Must come before the loop: SetMenuHover puts the bar of an item that loses the highlight to
  // rest at once only when the keys already hold it.
  KeysTookHighlight();
  bool taken = false;
  for (TMenuItem& item : items) {
    const bool first = !taken && item.IsEnabled();
    taken = taken || first;
    SetMenuHover(item, first, false);
  }
}

void KeysOpened(TGEN2DScene* scene) {
  keysOpened = scene;
  KeysTookHighlight();
}

// The note is cleared even when it names another scene, so it cannot highlight anything at a later
// visit. The test for null keeps a null scene from matching an empty note.
bool TakeKeysOpened(const TGEN2DScene* scene) {
  // A pointer moved since has taken the highlight back: the mouse's screen now.
  const bool mine = scene && keysOpened == scene && !MouseHasHighlight();
  keysOpened = nullptr;
  return mine;
}

namespace {
// A disabled item never holds the highlight. One the keys held (the tutorial's NEXT PAGE- on
// the last page, a high-score tab once shown) hands it to the nearest enabled item, so that
// Return still does something.
void KeepHighlightEnabled(TMenuItems& items) {
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    TMenuItem& item = items[static_cast<size_t>(i)];
    if (!item.hover || item.IsEnabled()) continue;
    item.hover = false;
    // Under the mouse the flag is just dropped, since the next mouse pass finds the hovered item
    // by itself.
    if (MouseHasHighlight()) continue;
    // Searches outwards, the later neighbour first at equal distance. For item 3 of 5 the order is
    // 4, 2, 1, 0. If no item is enabled, the highlight is gone.
    for (int d = 1; d < n; ++d)
      for (const int j : {i + d, i - d})
        if (j >= 0 && j < n && items[static_cast<size_t>(j)].IsEnabled()) {
          SetMenuHover(items[static_cast<size_t>(j)], true, false);
          return;
        }
  }
}
}  // namespace

// The table is checked before the key, because an item may have been disabled since the last pass
// and MenuKeys would then find no current item. The callbacks refer to the arguments and live only
// as long as this call.
bool MenuKeyInput(TMenuItems& items, const std::function<void(int)>& sideways) {
  KeepHighlightEnabled(items);
  TMenuKeyList list;
  list.count = static_cast<int>(items.size());
  list.selectable = [&items](int i) { return items[static_cast<size_t>(i)].IsEnabled(); };
  list.hovered = [&items](int i) { return items[static_cast<size_t>(i)].hover; };
  list.setHover = [&items](int i, bool on) { SetMenuHover(items[static_cast<size_t>(i)], on); };
  list.activate = [&items](int i) {
    TMenuItem& item = items[static_cast<size_t>(i)];
    if (!item.click) return;  // a slider has nothing to activate
    // The action may switch scenes, and comparing before and after is how that is noticed. The new
    // scene is then noted, so that its first key pass highlights an item.
    TGEN2DScene* const before = ActiveScene;
    ActivateMenuItem(item);
    if (ActiveScene != before) KeysOpened(ActiveScene);
  };
  // An item's own adjust comes before the screen's sideways action. Index -1, no highlight, goes
  // straight to the latter.
  list.sideways = [&items, &sideways](int i, int dir) {
    if (i >= 0 && items[static_cast<size_t>(i)].adjust)
      items[static_cast<size_t>(i)].adjust(dir);
    else if (sideways)
      sideways(dir);
  };
  const bool used = MenuKeys(list);
  KeepHighlightEnabled(items);  // the key may have disabled the item it chose
  return used;
}

// Called once per item and update. While the keys hold the highlight the alpha is set outright and
// dt plays no part; under the mouse it moves by dt / 5000.
void UpdateTextFade(TMenuItem& item, uint32_t dt) {
  if (!MouseHasHighlight()) {
    // Keys jump from item to item: the highlighted one at full without a blink (at its low
    // point it would be the dimmest), every other one at rest at once, so only one is lit.
    const float rest = item.fade == TTextFade::Settle ? kTextRest
                       : item.restAlpha              ? item.restAlpha()
                                                     : 1.0f;
    // A disabled Blink item takes its restAlpha unchanged, while an enabled one is capped at
    // 0.499. A Settle item already below 0.5 is left as it is.
    if (item.hover)
      item.alpha = 1.0f;
    else if (item.fade == TTextFade::Blink && item.IsEnabled())
      item.alpha = std::min(rest, kTextRest);  // Blink items rest bright: too close to lit
    else if (item.fade == TTextFade::Blink || item.alpha >= 0.5f)
      item.alpha = rest;
    return;
  }
  const float step = static_cast<float>(dt) * kFadePerTick;
  if (item.fade == TTextFade::Blink) {
    if (!item.hover) {
      item.alpha = item.restAlpha ? item.restAlpha() : 1.0f;
    } else {
      // From 1.0 down to 0.3 takes 3500 ticks, then the text jumps back to full.
      item.alpha -= step;
      if (item.alpha < 0.3f) item.alpha = 1.0f;
    }
    return;
  }
  if (item.hover) {
    item.alpha += step;
    if (item.alpha > 1.0f) item.alpha = 1.0f;
  } else if (item.alpha >= 0.5f) {
    item.alpha -= step;
    // Landing at 0.499, just below the 0.5 that the branch asks for, ends the fall: later updates
    // leave the item alone.
    if (item.alpha < 0.5f) item.alpha = kTextRest;
  }
}

void UpdateMenuFades(TMenuItems& items, uint32_t dt) {
  for (TMenuItem& item : items) UpdateTextFade(item, dt);
}

// A bar lit to 0.6 needs 1500 ticks to come down to 0.3, and the update after that sets it to
// 0.29. The limit of -90 separates hidden bars, at -100, from visible ones, which would otherwise
// be brought back here.
void FadeBars(const std::vector<TStaticImage*>& bars, uint32_t dt) {
  for (TStaticImage* bar : bars) {
    float& a = bar->Colour.w;
    if (a > 0.3f)
      a -= static_cast<float>(dt) * kFadePerTick;
    else if (a > -90.0f)
      a = kBarRest;
  }
}

// Undoes for the highlighted item what FadeBars has just taken away; run before it, the bar would
// be drawn slightly below full. Hidden bars stay hidden.
void HoldKeyBars(TMenuItems& items) {
  for (TMenuItem& item : items)
    if (item.bar && item.IsEnabled() && KeyHighlighted(item) && item.bar->Colour.w > -90.0f)
      item.bar->Colour.w = kBarLit;
}

void SetBarsAlpha(const std::vector<TStaticImage*>& bars, float alpha) {
  for (TStaticImage* bar : bars) bar->Colour.w = alpha;
}

// The random steps space the embers unevenly round the circle. The first is at angle 0, at (-13,
// 0). The height is divided by the aspect so that the ring looks round on screen.
void EmitEmberRing(TParticleSystem& particles) {
  const float twoPi = 2.0f * std::numbers::pi_v<float>;
  const float aspect = static_cast<float>(AspectFactor);
  for (float a = 0; a < twoPi; a += std::numbers::pi_v<float> / 6.0f * RandomFloat())
    particles.EmitFire(Vector4(0.9f, 0.9f, 1.0f, 1.0f), 17.0f * std::cos(a) - 30.0f,
                       17.0f * std::sin(a) / aspect);
}

// With dt = 50 the first ring comes in the fourth update, since 100 itself is not enough. After
// that AddAfterEmit gives one every three updates and RestAfterEmit one every four. The timer runs
// even without particles.
void UpdateEmberRing(uint32_t& timer, uint32_t dt, TParticleSystem* particles, TRingPace pace) {
  if (timer > 100) {
    if (particles) EmitEmberRing(*particles);
    timer = 0;
    if (pace == TRingPace::RestAfterEmit) return;
  }
  timer += dt;
}

float TextAdvance(const FontObj* font, std::string_view text) {
  if (!font) return 0;
  float advance = 0;
  for (const char ch : text) {
    // The character is made unsigned first, so codes above 127 do not turn negative, and the
    // subtraction is done in 64 bits so that it cannot wrap. Characters the font lacks count as a
    // space.
    const int64_t i = int64_t{static_cast<uint8_t>(ch)} - font->FirstChar;
    if (i < 0 || i >= static_cast<int64_t>(font->Glyphs.size()))
      advance += font->SpaceWidth;
    else  // DrawText grows each glyph by 1.25 units and steps back by the spacing
      advance += font->Glyphs[static_cast<size_t>(i)].GlyphWidth + 1.25f -
                 static_cast<float>(font->Spacing);
  }
  return advance;
}

// The scale is in force when the pen is placed, so x and y are scaled too: changing sx or sy moves
// the text as well as resizing it. The colour stays set on the shared font, which is why it is
// given with every call.
void DrawMenuText(FontObj* font, const std::string& text, float x, float y, float sx, float sy,
                  TVector4 colour) {
  if (!font) return;
  TTransformScope scaled;
  Scale(sx, sy);
  font->Color = colour;
  font->DrawText(text, x, y, 0);
}

namespace {
void DrawKeyBar(float left, float right, float y, float height) {
  const TGLName bar = GetTexture("h1");
  if (bar == 0) return;
  BindTexture(bar);
  SetColour(1, 1, 1, kBarLit);
  DrawTexturedRect(left, y + height / 2, right, y - height / 2);
}
}  // namespace

// A pen position times the scale times 0.2 gives world units. For the main menu's first item, pen
// (-85, 115) at scale (0.4, 0.7), the text starts at x = -6.8 and the bar's middle is (115 - 8.8)
// * 0.7 * 0.2 = 14.9, next to the 15 of that item's own bar. Half the text height gives half the
// bar height.
void DrawKeyBarBehind(FontObj* font, std::string_view text, float penX, float penY, float sx,
                      float sy) {
  if (!font) return;
  const float advance = TextAdvance(font, text);
  const float height = BarHeight() * sy / kBarTextScale;
  DrawKeyBar(penX * sx * 0.2f - height, (penX + advance) * sx * 0.2f + height,
             (penY - kCapsMiddle) * sy * 0.2f, height);
}

void DrawMenuItem(const TMenuItem& item, FontObj* font) {
  if (item.text.empty() || (!item.drawnWhenDisabled && !item.IsEnabled())) return;
  // Drawn before the text, which would otherwise be covered.
  if (!item.bar && item.IsEnabled() && KeyHighlighted(item))
    DrawKeyBarBehind(font, item.text, item.penX, item.penY, item.scaleX, item.scaleY);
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
  KeysOpened(MainMenuScene);
  PlaySound("le", false);
  // The main menu answers Escape with its exit question, so a character left here would open that
  // question as soon as the menu appears.
  LastChar = 0;
  return true;
}

// A navigation key and Escape arriving in the same pass both act: the first moves the highlight
// and leaves LastChar alone, the second then leaves the screen.
void MenuScreenKeys(TMenuItems& items, const std::function<void(int)>& sideways) {
  MenuKeyInput(items, sideways);
  EscapeToMainMenu();
}

void GoBack(TGEN2DScene* scene) {
  // A screen is always entered from another, so Previous is set; the fallback only keeps a
  // scene active should that ever change.
  SetActiveScene(scene->Previous ? scene->Previous : MainMenuScene);
}

// The heading is kept as a pointer, so the text must outlive the object, and the bars are borrowed
// from whoever built them. The fonts are looked up once, during construction, so they must be
// loaded by then; a missing one leaves its texts undrawn.
TMenuScreen::TMenuScreen(const char* heading, std::vector<TStaticImage*> bars)
    : bars_(std::move(bars)), heading_(heading) {
  MouseInputOn = true;
  KeyInputOn = true;
}

void TMenuScreen::Draw() {
  TGENBase2DSceneObject::Draw();
  DrawHeading();
  DrawBody();
  DrawFooter(footerFont_);
}

void TMenuScreen::DrawTitle(const char* text) const {
  DrawMenuText(headingFont_, text, -100, 137, 0.5f, 0.85f, Vector4(1, 1, 1, 1));
}

void TMenuScreen::DrawHeading() {
  if (heading_) DrawTitle(heading_);
}

void TMenuScreen::DrawBody() { DrawMenuItems(CurrentItems(), headingFont_); }

void TMenuScreen::Update(uint32_t dt) {
  FadeBars(bars_, dt);
  HoldKeyBars(CurrentItems());
  UpdateFades(dt);
  UpdateEmberRing(emberTimer_, dt, particles, ringPace_);
}

// Covers items_ alone, not CurrentItems(). A screen with further tables overrides this, as the
// main menu does, or their texts would stand still.
void TMenuScreen::UpdateFades(uint32_t dt) { UpdateMenuFades(items_, dt); }

void TMenuScreen::MouseInput() { MenuMouseInput(CurrentItems(), latch_); }

void TMenuScreen::KeyInput() {
  // Comes before the screen's keys, so they already find a highlight: Return in the first pass
  // activates the first item, and Down goes on to the next enabled one.
  if (TakeKeysOpened(Scene)) HighlightFirstItem(CurrentItems());
  ScreenKeys();
}

void TMenuScreen::ScreenKeys() { MenuScreenKeys(CurrentItems()); }

// Beginning again first destroys the earlier scene, so pointers to its objects are invalid from
// here on. The scene stays owned by the TScreen; the global just points to it.
TGEN2DScene* TScreen::Begin() {
  Release();
  scene_ = std::make_unique<TGEN2DScene>();
  global_ = scene_.get();
  return global_;
}

// Can be called repeatedly or before Begin, and the destructor relies on that.
void TScreen::Release() {
  if (scene_ && ActiveScene == scene_.get()) ActiveScene = nullptr;  // never left dangling
  // A later scene could be created at the same address and would then be taken for the one the
  // keys opened.
  if (scene_ && keysOpened == scene_.get()) keysOpened = nullptr;
  scene_.reset();  // unlinks, so the objects can go in any order
  objects_.clear();
  global_ = nullptr;
}

// The texture is looked up now, so the texture list must have been read before a screen is built.
TStaticImage* TScreen::AddImage(const char* key, float x, float y, float w, float h,
                                float alpha) {
  TStaticImage* image = Add<TStaticImage>(GetTexture(key), x, y, w, h);
  image->Colour.w = alpha;
  return image;
}

// Uses the scene directly, so Begin must have run.
TParticleSystem* TScreen::AddParticles() {
  return Keep(std::make_unique<TParticleSystem>(*global_));
}

void TScreen::AddBackdrop() {
  AddImage("bgimage", 0, 0, 100, 50.0f / static_cast<float>(AspectFactor));
}

// The divisions by the aspect keep the pictures' shapes on screen: the logo is 26 wide and 2600 /
// 363 = 7.16 high, a ratio of 3.63 to 1, and the strip is 14 to 1. The sizes are worked out once,
// when the screen is built.
void TScreen::AddTitleDecor() {
  const float aspect = static_cast<float>(AspectFactor);
  Add<TRIP>();
  AddImage("vqa", -29, 5, 26, (2600.0f / 363.0f) / aspect);
  AddImage("mh", 7, 22, 50, (25.0f / 7.0f) / aspect, 0.3f);
}

float BarHeight() { return (500.0f / 209.0f) / static_cast<float>(AspectFactor); }
