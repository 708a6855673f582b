// menu_common: the one interaction style every menu screen shares, so no screen repeats it.
//
// A screen lists its items in one table (text, pen position, hit rectangle, highlight bar,
// fade, action); drawing, hit testing, hover and click all walk that table:
// - an item is hovered while the cursor lies strictly inside its rectangle (edges are outside)
//   and the item is enabled;
// - when the hover starts, the item's bar (if any) is lit to alpha 0.6 and "bon" plays once;
// - a click is the release of the left button over an item, with the screen's click latch
//   holding the button state of the previous pass. The first click found clears the last
//   character and the latch, plays "le", runs the action and ends the pass. A pass without a
//   click leaves the latch at the current button state;
// - sliders instead follow the cursor on every pass while the latch is set and they are
//   hovered, and the pass goes on after their release.
// The keys move the same highlight (the hover flags): Down / Tab and Up / Shift+Tab step to
// the next or previous enabled item in table order, round the ends, with the same hover start;
// from no highlight Down takes the first item and Up the last. Return and Space activate the
// highlighted item as a click does, Left and Right move a highlighted slider or go to the
// screen. Once the keys moved it, the mouse passes leave the highlight alone until the mouse
// moves. Screens that draw their own items reuse this through TMenuKeyList.
// While the keys hold the highlight, the highlighted item shows no blink: its text stays at
// full brightness and its bar stays lit (an item with text but no bar gets one drawn behind
// it), and every other item rests at once at half brightness (kKeysRestAlpha), so the lit one
// is the brightest of its menu at every frame; the mouse's hover looks are unchanged.
// A screen the keys (or a pad, whose buttons arrive as keys) open starts with its first item
// highlighted, so that Return always does something; one the mouse opens starts as it was. An
// item the keys highlight that becomes disabled (NEXT PAGE- on the last page, a high-score tab
// once shown) hands the highlight to its nearest enabled neighbour.
// Also here: the text and bar fades, the ember ring behind the title logo, the footer line,
// Escape and back items, TMenuScreen, the scene object every menu screen derives its own from,
// and TScreen, which owns one screen's scene and objects.
//
// Main thread only. Draw helpers draw through genDraw; update and input helpers never draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Math3D.h"
#include "gen2DScene.h"
#include "genFonts.h"
#include "genGeneralObjects.h"

class TParticleSystem;

// World-unit rectangle; a point on an edge is outside.
struct TMenuRect {
  float left, right, bottom, top;
  bool Contains(float x, float y) const {
    return left < x && x < right && bottom < y && y < top;
  }
};

enum class TTextFade : uint8_t {
  // Hovered: rises to 1.0. Idle: falls to rest just under half brightness (0.499).
  Settle,
  // Hovered: falls and jumps back to 1.0 below 0.3, a repeating blink. Idle: restAlpha.
  Blink,
};

struct TMenuItem {
  std::string text;  // drawn by DrawMenuItem; empty for items a screen draws itself
  float penX = 0, penY = 0;
  float scaleX = 0.4f, scaleY = 0.7f;
  TMenuRect hit{0, 0, 0, 0};
  TStaticImage* bar = nullptr;  // highlight lit when the hover starts
  TTextFade fade = TTextFade::Settle;
  std::function<bool()> enabled;     // null: always; a disabled item is never hovered
  bool drawnWhenDisabled = false;
  std::function<float()> restAlpha;  // idle alpha of a Blink item; null: 1.0
  std::function<void()> click;       // release over the item
  bool clickSound = true;            // "le" with the click
  std::function<void()> drag;        // sliders: each pass while latched and hovered
  std::function<void()> release;     // sliders: the release over them
  std::function<void(int)> adjust;   // Left (-1) or Right (+1) while highlighted

  bool hover = false;
  float alpha = 1.0f;

  bool IsEnabled() const { return !enabled || enabled(); }
};
using TMenuItems = std::vector<TMenuItem>;

// One mouse pass over the items in table order; returns true when a click was taken.
bool MenuMouseInput(TMenuItems& items, bool& latch);
// The hover flag with the hover start: the bar lit and "bon" (unless quiet). A key highlight
// that moves on leaves its bar at rest at once.
void SetMenuHover(TMenuItem& item, bool hovered, bool sound = true);
// Whether the keys hold the highlight and it is on this item.
bool KeyHighlighted(const TMenuItem& item);
// What a click does: the last character cleared, "le" if the item asks, the action.
void ActivateMenuItem(TMenuItem& item);

// The menu keys of this pass, taken from LastNavKey and LastChar (9 Tab, 13 Return, 32 Space);
// a character that is no menu key stays pending for the screen's own keys.
enum class TMenuKey : uint8_t { None, Next, Previous, Activate, Left, Right };
TMenuKey TakeMenuKey();
// A menu character typed in the same frame as the navigation key just taken, which a screen
// that eats every character must leave for the next pass.
bool MenuCharPending();

// Any screen's items as the keys see them, by index in table order.
struct TMenuKeyList {
  int count = 0;
  std::function<bool(int)> selectable;        // may take the highlight
  std::function<bool(int)> hovered;
  std::function<void(int, bool)> setHover;    // with the screen's hover start
  std::function<void(int)> activate;          // as a click on the item
  std::function<void(int, int)> sideways;     // Left / Right (-1 / +1) at item i, -1 for none
};
// One key pass over the list; returns true when a key was used.
bool MenuKeys(const TMenuKeyList& list);
// The first selectable item takes the highlight and the keys hold it; the others lose theirs.
// Quiet, since the key that opened the screen has played its own sound.
void HighlightFirstItem(TMenuItems& items);

// A key pass opened `scene` (or reopened the menu of the play screen): it starts with its first
// item highlighted. The keys hold the highlight from now on. Whichever screen runs the next key
// pass takes the note; only the screen named acts on it, and only while the pointer has not
// taken the highlight back in between.
void KeysOpened(TGEN2DScene* scene);
bool TakeKeysOpened(const TGEN2DScene* scene);
// MenuKeys over a TMenuItems table. Left / Right move the highlighted item's adjust, else go
// to `sideways` (the high-score tabs).
bool MenuKeyInput(TMenuItems& items, const std::function<void(int)>& sideways = nullptr);
// Text fades of every item by its own hover flag, dt in ticks.
void UpdateMenuFades(TMenuItems& items, uint32_t dt);
void UpdateTextFade(TMenuItem& item, uint32_t dt);
// Bars above 0.3 fall by dt / 5000; others rest at 0.29, except hidden ones (alpha -100).
void FadeBars(const std::vector<TStaticImage*>& bars, uint32_t dt);
constexpr float kBarHidden = -100.0f;
void SetBarsAlpha(const std::vector<TStaticImage*>& bars, float alpha);

// Ember ring: when the timer exceeds 100 ticks a ring of embers is emitted around the
// emblem behind the title logo and the timer restarts. Most screens then add the update's dt;
// the high-score screen starts counting with the next update.
enum class TRingPace : uint8_t { AddAfterEmit, RestAfterEmit };
void UpdateEmberRing(uint32_t& timer, uint32_t dt, TParticleSystem* particles,
                     TRingPace pace = TRingPace::AddAfterEmit);
void EmitEmberRing(TParticleSystem& particles);

// How far the pen goes drawing `text` (font units before any scale), as FontObj::DrawText
// moves it; 0 without a font.
float TextAdvance(const FontObj* font, std::string_view text);
// Text inside a push / scale (sx, sy, 1) / pop; nothing when the font is missing.
void DrawMenuText(FontObj* font, const std::string& text, float x, float y, float sx, float sy,
                  TVector4 colour);
// The item's text in white with its alpha; skipped for a disabled item unless it asks. A key
// highlight without a bar of its own gets one behind the text.
void DrawMenuItem(const TMenuItem& item, FontObj* font);
// The lit highlight bar, for items that have none of their own, behind a line of the menu font
// ("xenotron") drawn with the pen at (penX, penY) and scale (sx, sy): through the middle of its
// capitals, as high as a menu bar is for such a line and that much longer at either end.
void DrawKeyBarBehind(FontObj* font, std::string_view text, float penX, float penY, float sx,
                      float sy);
// The alpha of the items at rest while the keys hold the highlight, where a screen's own rest
// alpha is brighter.
constexpr float kKeysRestAlpha = 0.499f;
// Every bar of a key-highlighted item held lit (after FadeBars).
void HoldKeyBars(TMenuItems& items);
void DrawMenuItems(const TMenuItems& items, FontObj* font);
extern const char* const kFooterText;
void DrawFooter(FontObj* font);  // font "machines", along the bottom edge of every menu

// Key handler of every menu screen but the main menu: Escape goes to the main menu.
// Returns true when it did.
bool EscapeToMainMenu();
// The whole key pass of such a screen: its menu keys, then Escape.
void MenuScreenKeys(TMenuItems& items, const std::function<void(int)>& sideways = nullptr);
// A back item's action: the screen this one was entered from becomes active again (the main
// menu if there is none).
void GoBack(TGEN2DScene* scene);

// The scene object of a menu screen: its items and their click latch, the highlight bars, the
// ember ring, and the heading and footer fonts ("xenotron", "machines"). In every pass:
// - Draw: the heading (the screen's title at the top, as every menu has it), the body (the
//   current items) and the footer line;
// - Update: FadeBars, then the fades (the items' texts), then the ember ring;
// - MouseInput: MenuMouseInput over the current items; KeyInput: the first item highlighted
//   when the keys opened the screen, then ScreenKeys (MenuScreenKeys over the current items).
// A screen derives its own and overrides only what it does otherwise.
class TMenuScreen : public TGENBase2DSceneObject {
 public:
  // heading: the title DrawHeading draws (null: none); bars: those FadeBars fades in every
  // update.
  explicit TMenuScreen(const char* heading, std::vector<TStaticImage*> bars = {});
  void Draw() override;
  void Update(uint32_t dt) override;
  void MouseInput() override;
  void KeyInput() final;

  TParticleSystem* particles = nullptr;  // the ember ring's; null: no ring

 protected:
  // The screen's own key pass.
  virtual void ScreenKeys();
  // The items the mouse and the keys act on and the body draws.
  virtual TMenuItems& CurrentItems() { return items_; }
  virtual void DrawHeading();
  virtual void DrawBody();
  // Everything of the screen that fades with time but the bars.
  virtual void UpdateFades(uint32_t dt);
  // A title where every menu has its own, in the heading font.
  void DrawTitle(const char* text) const;

  FontObj* headingFont_ = GetFont("xenotron");
  FontObj* footerFont_ = GetFont("machines");
  std::vector<TStaticImage*> bars_;
  TMenuItems items_;
  bool latch_ = false;
  TRingPace ringPace_ = TRingPace::AddAfterEmit;

 private:
  const char* heading_;
  uint32_t emberTimer_ = 0;
};

// The hub every menu returns to, built by the main menu screen.
extern TGEN2DScene* MainMenuScene;

// The turning translucent emblem behind the title logo of the main menu, high-score, options,
// difficulty and credits screens (TScreen::AddTitleDecor).
// Texture "riper", 45 x 45 at alpha 0.15, square on screen. Turns 3 degrees clockwise per
// step, a step at most once per frame and only after more than 100 ticks, so its speed follows
// the frame rate; its centre circles with radius 0.1 around (-39, 2) of the aspect-scaled frame.
class TRIP : public TStaticImage {
 public:
  TRIP();
  void Draw() override;
  void Update(uint32_t dt) override;
  // It turns: nothing of it stays the same.
  TStaticShare StaticShare(TLayerKey&) const override { return {}; }

  uint32_t Accumulator = 0;
  float Angle = 0;  // degrees
};

// One screen's scene and every object its build procedure made. Begin creates the scene and
// stores it in the unit's global; Release destroys scene and objects and clears the global.
class TScreen {
 public:
  explicit TScreen(TGEN2DScene*& global) : global_(global) {}
  ~TScreen() { Release(); }
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  TGEN2DScene* Begin();
  void Release();
  // Creates an object, adds it to the scene and keeps it.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    T* o = Keep(std::make_unique<T>(std::forward<Args>(args)...));
    global_->AddObject(o);
    return o;
  }
  // A TStaticImage by texture key, with the given colour alpha.
  TStaticImage* AddImage(const char* key, float x, float y, float w, float h, float alpha = 1);
  // Keeps an object that put itself into the scene (the particle system).
  template <class T>
  T* Keep(std::unique_ptr<T> o) {
    T* p = o.get();
    objects_.push_back(std::move(o));
    return p;
  }
  TParticleSystem* AddParticles();  // last, so the embers lie over everything
  // The full-window backdrop "bgimage" that every menu but the tutorial starts with.
  void AddBackdrop();
  // The turning emblem, the title logo "vqa" and the heading strip "mh" that follow it.
  void AddTitleDecor();

 private:
  TGEN2DScene*& global_;
  std::unique_ptr<TGEN2DScene> scene_;
  std::vector<std::unique_ptr<TGENBase2DSceneObject>> objects_;
};

// Height of an h1 highlight bar, 40 wide and shaped 209 : 500 on screen.
float BarHeight();
