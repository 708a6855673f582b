#include "play_overlays.h"

#include <span>
#include <string>
#include <string_view>

#include "game_cursor.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "game_resume.h"
#include "game_state.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genTextures.h"
#include "genInput.h"
#include "genSounds.h"
#include "genUtils.h"
#include "genWindow.h"
#include "high_scores.h"
#include "menu_common.h"
#include "options_screen.h"
#include "saved_game.h"

bool PauseKeyLatch = false;

TPlayOverlays::TPlayOverlays()
    : GameOverTitle(GetTexture("gover"), 10, 42, static_cast<float>(38.85 * AspectFactor), 3),
      GameOverPanel(GetTexture("gopbg"), 12, -5.7f, 72.96f, 50),
      PausePanel(GetTexture("pbg"), 10, 0, 45, 30) {
  ListFont = GetFont("lucida");
  if (ListFont) ListFont->Color = Vector4(1, 1, 1, 1);
}

void TPlayOverlays::GameEnded() {
  GameOverFade = 0;
  CaretAlpha = 1.0f;
  CaretFading = true;
  TypedName.clear();
}

namespace {
// The key that confirmed a name is seen once more by the panel; it is no menu key then.
bool nameJustConfirmed = false;
}  // namespace

void ResetOverlays() {
  PauseKeyLatch = false;
  nameJustConfirmed = false;
}

namespace {
constexpr uint8_t kEscape = 27, kReturn = 13, kBackspace = 8, kPauseKey = 19;
constexpr size_t kMaxTypedName = 26;

// One menu item of the overlays: its text and pen position (font units), its hover box
// (world units, bounds included), the field's hover flag and alpha it shares with the item of
// the other menu in the same place, and its click.
struct TOverlayItem {
  const char* text;
  float penX, penY;
  float left, right, bottom, top;
  bool TPlayOverlays::*hover;
  float TPlayOverlays::*alpha;
  void (*click)(TPlayOverlays&, TField&);

  bool Contains(float x, float y) const {
    return left <= x && x <= right && bottom <= y && y <= top;
  }
};

void Restart(TPlayOverlays&, TField& f) {
  RoundNo = 0;
  GameRunning = false;
  LineGrowing = false;
  Score = 0;
  GameOverShown = false;
  f.NextRound();
  LeftWasDown = true;
}

// Hover, click and key order of each menu: top to bottom, left to right. The boxes do not
// overlap, so the order never decides which item a click takes.
constexpr TOverlayItem kPauseMenu[] = {
    {"RESUME GAME", 33, 90, 2, 17.5f, 6, 7.5f, &TPlayOverlays::HoverResume, &TPlayOverlays::AlphaResume,
     [](TPlayOverlays&, TField&) { GameRunning = true; }},
    {"OPTIONS", 80, 40, 4, 14, 2, 3.7f, &TPlayOverlays::HoverOptions, &TPlayOverlays::AlphaOptions,
     [](TPlayOverlays&, TField&) { SetActiveScene(OptionsScene); }},
    {"RESTART", 75, 15, 4, 15, 0, 1.5f, &TPlayOverlays::HoverRestart, &TPlayOverlays::AlphaRestart, Restart},
    {"BACK TO MENU", 33, -10, 2, 17.5f, -2, -0.5f, &TPlayOverlays::HoverBack, &TPlayOverlays::AlphaBack,
     [](TPlayOverlays& o, TField&) { o.ConfirmBackOpen = true; }},
    {"EXIT GAME", 73, -35, 4.5f, 15, -4.3f, -2.5f, &TPlayOverlays::HoverExit, &TPlayOverlays::AlphaExit,
     [](TPlayOverlays& o, TField&) { o.ConfirmExitOpen = true; }},
};
constexpr TOverlayItem kBackQuestion[] = {
    {"YES", 80, 20, 4.5f, 9, 0.5f, 2.5f, &TPlayOverlays::HoverYes, &TPlayOverlays::AlphaYes,
     [](TPlayOverlays&, TField& f) {
       // The game is given up: it stays paused behind the menu, but nothing keeps it.
       f.InProgress = false;
       DropSavedGame();
       SetActiveScene(MainMenuScene);
     }},
    {"NO", 180, 20, 10.5f, 13, 0.5f, 2.5f, &TPlayOverlays::HoverNo, &TPlayOverlays::AlphaNo,
     [](TPlayOverlays& o, TField&) { o.ConfirmBackOpen = false; }},
};
constexpr TOverlayItem kExitQuestion[] = {
    {"YES", 80, 20, 4.5f, 9, 0.5f, 2.5f, &TPlayOverlays::HoverYes, &TPlayOverlays::AlphaYes,
     [](TPlayOverlays&, TField&) { TerminateGENApplication(GENWindow); }},
    {"NO", 180, 20, 10.5f, 13, 0.5f, 2.5f, &TPlayOverlays::HoverNo, &TPlayOverlays::AlphaNo,
     [](TPlayOverlays& o, TField&) { o.ConfirmExitOpen = false; }},
};
constexpr TOverlayItem kGameOverItems[] = {
    {"PLAY AGAIN", 40, 335, 3, 17, 32.5f, 34, &TPlayOverlays::HoverRestart, &TPlayOverlays::AlphaRestart,
     [](TPlayOverlays&, TField& f) {
       DropSavedGame();
       f.StartGame(Difficulty);
     }},
    {"BACK TO MENU", 15, 300, 1, 18, 28.5f, 30, &TPlayOverlays::HoverBack, &TPlayOverlays::AlphaBack,
     [](TPlayOverlays&, TField&) {
       LeftWasDown = false;
       SetActiveScene(MainMenuScene);
     }},
};

bool QuestionOpen(const TPlayOverlays& o) { return o.ConfirmBackOpen || o.ConfirmExitOpen; }

std::span<const TOverlayItem> PauseItems(const TPlayOverlays& o) {
  if (o.ConfirmBackOpen) return kBackQuestion;
  if (o.ConfirmExitOpen) return kExitQuestion;
  return kPauseMenu;
}

void SetHover(TPlayOverlays& o, const TOverlayItem& item, bool on) {
  if (on && !(o.*item.hover)) PlaySound("bon", false);
  o.*item.hover = on;
}

// Sets the item's hover flag from the cursor, with "bon" as the hover starts.
bool UpdateHover(TPlayOverlays& o, const TOverlayItem& item) {
  SetHover(o, item, item.Contains(CursorX, CursorY));
  return o.*item.hover;
}

void Activate(TPlayOverlays& o, TField& f, const TOverlayItem& item) {
  PlaySound("le", false);
  LeftWasDown = MouseButtons[0] != 0;
  item.click(o, f);  // after the latch: RESTART sets it again itself
}

// A menu the keys open starts on its first item, quietly (the key played its own sound).
void HighlightFirst(TPlayOverlays& o, std::span<const TOverlayItem> items) {
  KeysTookHighlight();
  for (size_t i = 0; i < items.size(); ++i) o.*items[i].hover = i == 0;
}

// The menu keeps its highlight, or the first item takes it.
void KeepAHighlight(TPlayOverlays& o, std::span<const TOverlayItem> items) {
  KeysTookHighlight();
  for (const TOverlayItem& item : items)
    if (o.*item.hover) return;
  HighlightFirst(o, items);
}

// Back at the pause menu from a question by a key: its highlight stays where it was.
void KeysBackAtPauseMenu(TPlayOverlays& o) { KeepAHighlight(o, kPauseMenu); }

// An item chosen by a key, and what the keys highlight after it: the first item of a screen or
// question it opened, the pause menu's item again when it closed a question.
void KeyActivate(TPlayOverlays& o, TField& f, const TOverlayItem& item) {
  TGEN2DScene* const before = ActiveScene;
  const bool asked = QuestionOpen(o);
  Activate(o, f, item);
  if (ActiveScene != before)
    KeysOpened(ActiveScene);
  else if (QuestionOpen(o) && !asked)
    HighlightFirst(o, PauseItems(o));
  else if (!QuestionOpen(o) && asked)
    KeysBackAtPauseMenu(o);
}

// The menu keys over one of the overlay menus.
void OverlayMenuKeys(TPlayOverlays& o, TField& f, std::span<const TOverlayItem> items) {
  TMenuKeyList list;
  list.count = static_cast<int>(items.size());
  list.selectable = [](int) { return true; };
  list.hovered = [&](int i) { return o.*items[static_cast<size_t>(i)].hover; };
  list.setHover = [&](int i, bool on) { SetHover(o, items[static_cast<size_t>(i)], on); };
  list.activate = [&](int i) { KeyActivate(o, f, items[static_cast<size_t>(i)]); };
  MenuKeys(list);
}

// Y and N answer the open question as its YES and NO do. True when one did.
bool AnswerKey(TPlayOverlays& o, TField& f) {
  const uint8_t c = LastChar;
  const bool yes = c == 'y' || c == 'Y', no = c == 'n' || c == 'N';
  if (!QuestionOpen(o) || (!yes && !no)) return false;
  LastChar = 0;
  KeyActivate(o, f, PauseItems(o)[yes ? 0 : 1]);
  return true;
}

bool Released() { return LeftWasDown && !MouseButtons[0]; }

// A hovered item's saw-tooth flicker of 0.35 s; an idle one is steady, and so is one the keys
// highlight (at its low point it would be the dimmest item).
void Flicker(TPlayOverlays& o, const TOverlayItem& item, uint32_t dt) {
  float& alpha = o.*item.alpha;
  if (!(o.*item.hover) || !MouseHasHighlight()) {
    alpha = 1.0f;
    return;
  }
  alpha -= static_cast<float>(dt) / 5000;
  if (alpha < 0.3f) alpha = 1.0f;
}

void BlinkCaret(TPlayOverlays& o, uint32_t dt) {
  o.CaretAlpha += (o.CaretFading ? -1.0f : 1.0f) * static_cast<float>(dt) / 2000;
  if (o.CaretAlpha >= 1.0f) {
    o.CaretAlpha = 1.0f;
    o.CaretFading = !o.CaretFading;
  } else if (o.CaretAlpha <= 0) {
    o.CaretAlpha = 0;
    o.CaretFading = !o.CaretFading;
  }
}

bool IsPauseKey(uint8_t c) { return c == kEscape || c == 'p' || c == 'P' || c == kPauseKey; }

// Stores the typed name, sends a line of white embers across the new row and closes the
// entry.
void ConfirmName(TPlayOverlays& o) {
  CommitEntry(o.TypedName, Score);
  DropSavedGame();  // only now is the result safe in the top 10
  o.TypedName.clear();
  const float y = 10.0f - 4.0f * static_cast<float>(Place) - 2;
  if (ParticleSys)
    for (float x = -20; x < 45; x += RandomFloat() / 3) ParticleSys->EmitFire({1, 1, 1, 1}, x, y);
  PlaySound("ladd", false);
  Place = -1;
}

}  // namespace

void CommitNameInProgress(TPlayOverlays& o) {
  if (!NameEntry) return;
  CommitEntry(o.TypedName, Score);
  DropSavedGame();
  o.TypedName.clear();
  Place = -1;
}

namespace {
// The letters Up and Down step through at the caret, round the ends. A place without a letter
// counts as the space, so the first Up gives "A" and the first Down "9".
constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

char StepLetter(char c, int dir) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  size_t at = kNameLetters.find(upper);
  if (at == std::string_view::npos) at = kNameLetters.size() - 1;
  const size_t n = kNameLetters.size();
  return kNameLetters[(at + n + static_cast<size_t>(dir + static_cast<int>(n))) % n];
}

// A pad spells the name with its d-pad, arcade-style: Up and Down change the letter before the
// caret, Right adds one (an "A", the caret moving on), Left takes the last one away.
void NameEntryNav(TPlayOverlays& o) {
  const TNavKey key = LastNavKey;
  LastNavKey = TNavKey::None;  // none is a menu key while the name is spelt
  std::string& name = o.TypedName;
  switch (key) {
    case TNavKey::Up:
    case TNavKey::Down:
      if (name.empty()) name += ' ';
      name.back() = StepLetter(name.back(), key == TNavKey::Up ? 1 : -1);
      PlaySound("bon", false);
      break;
    case TNavKey::Right:
      if (name.size() < kMaxTypedName) name += 'A';
      PlaySound("le", false);  // as a typed letter, also when refused
      break;
    case TNavKey::Left:
      if (!name.empty()) name.pop_back();
      break;
    case TNavKey::None:
    case TNavKey::BackTab: break;
  }
}

void NameEntryKey(TPlayOverlays& o, uint8_t c) {
  NameEntryNav(o);
  if (c == 0 || c == '|') {
    LastChar = 0;
  } else if (c == kReturn || c == kEscape) {
    ConfirmName(o);  // the key stays pending: an Escape then also leaves the panel
    nameJustConfirmed = true;
    // The panel's items take the keys now; Return (a pad's A) finds the first one lit.
    if (c == kReturn) HighlightFirst(o, kGameOverItems);
  } else if (c == kBackspace || c == '.') {
    if (!o.TypedName.empty()) o.TypedName.pop_back();
    LastChar = 0;
  } else {
    if (c > 31 && o.TypedName.size() < kMaxTypedName) o.TypedName += static_cast<char>(c);
    PlaySound("le", false);
    LastChar = 0;
  }
}

void PauseKey(TPlayOverlays& o, TField& f, uint8_t c) {
  if (IsPauseKey(c)) {
    PauseKeyLatch = true;
  } else if (PauseKeyLatch) {
    const bool asked = QuestionOpen(o);
    const bool wasRunning = GameRunning;
    GameRunning = !GameRunning && !asked;
    if (!GameRunning) {
      if (wasRunning) KeepGame(f);  // a player who pauses may not come back
      StopSound("test");
      o.ConfirmBackOpen = false;
      o.ConfirmExitOpen = false;
      if (asked)
        KeysBackAtPauseMenu(o);
      else
        HighlightFirst(o, kPauseMenu);
    }
    PauseKeyLatch = false;
  }
  LastChar = 0;
}

const char* DifficultyName() { return Difficulty <= 3 ? DifficultyNames[Difficulty] : ""; }

// Texts built every frame reuse this storage.
std::string text;

// An item's alpha with `rest` its alpha at rest. While the keys hold the highlight the items at
// rest are dimmer, so the one lit stands out, and an item the keys highlight has its bar lit
// behind it.
float DrawKeyMark(const TPlayOverlays& o, const TOverlayItem& item, float rest, FontObj* font,
                  float sx, float sy) {
  const bool keys = !MouseHasHighlight();
  if (!(o.*item.hover)) return keys ? kKeysRestAlpha : rest;
  if (keys) DrawKeyBarBehind(font, item.text, item.penX, item.penY, sx, sy);
  return o.*item.alpha;
}

void DrawItem(FontObj* font, const TPlayOverlays& o, const TOverlayItem& item) {
  const float alpha = DrawKeyMark(o, item, 0.9f, font, 0.3f, 0.4f);
  DrawScaledText(font, item.text, item.penX, item.penY, 0.3f, 0.4f, {1, 1, 1, alpha});
}

void DrawTopTen(TPlayOverlays& o) {
  FontObj* font = o.ListFont;
  if (!font) return;
  const float keptSpace = font->SpaceWidth;
  font->SpaceWidth = 13.3f;
  for (int i = 0; i < 10; ++i) {
    const float y = 75.0f - 25.0f * static_cast<float>(i);
    if (NameEntry && i == Place) {
      DrawScaledText(font, o.TypedName, -170, y, 0.6f, 0.8f);
      const float caretX = 14.2f * static_cast<float>(o.TypedName.size()) - 177.1f;
      DrawScaledText(font, "|", caretX, y, 0.6f, 0.8f, {1, 1, 1, o.CaretAlpha});
      continue;
    }
    BuildTopTenRow(text, i, Top10Copy[static_cast<size_t>(i)]);
    DrawScaledText(font, text, i == 9 ? -184.2f : -170, y, 0.6f, 0.8f);
  }
  font->SpaceWidth = keptSpace;
}
}  // namespace

void BuildTopTenRow(std::string& s, int row, const THighScoreEntry& e) {
  s.clear();
  AppendInt(s, row + 1);
  s += ". ";
  s += e.Name;
  const size_t mark = s.size();
  AppendInt(s, e.Points);
  const std::string_view points(s.data() + mark, s.size() - mark);
  const int64_t dots = 35 - static_cast<int64_t>(points.size() + e.Name.size());
  if (dots > 0) s.insert(mark, static_cast<size_t>(dots), '.');
}

// ---- Draw ------------------------------------------------------------------------------------

void DrawCountdown(TPlayOverlays& o, TField& f) {
  o.PausePanel.Draw();
  const int64_t c = 3 - static_cast<int64_t>(f.ReadyTimer / 10000);
  text = "GET READY...";
  if (c > 0)
    AppendInt(text, c);
  else
    text += "GO!";
  DrawScaledText(f.MenuFont, text, -51, 55, 0.6f, 0.8f, {1, 1, 1, 0.8f});

  text = "GAME DIFFICULTY:   ";
  text += DifficultyName();
  DrawScaledText(f.MenuFont, text, -80, 35, 0.3f, 0.55f, {1, 1, 1, 0.7f});

  const int32_t best = HighScores[Difficulty <= 3 ? Difficulty : 0][0].Points;
  if (best != 0) {
    text = "BEST RESULT             :   ";
    AppendInt(text, best);
    DrawScaledText(f.MenuFont, text, -80, 5, 0.3f, 0.55f, {1, 1, 1, 0.7f});
  }
}

void DrawGameOverPanel(TPlayOverlays& o, TField& f) {
  o.GameOverTitle.Colour.w = o.GameOverFade;
  o.GameOverTitle.Draw();
  if (o.GameOverFade < 1.0f) return;
  o.GameOverPanel.Draw();

  text = "\"";
  text += DifficultyName();
  text += "\" TOP10";
  DrawScaledText(f.MenuFont, text, -225, 115, 0.45f, 0.8f);
  if (NameEntry) {
    DrawScaledText(f.CaptionFont, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>", -220, 310, 0.3f,
                   0.5f, {1, 1, 1, 1});
  } else {
    for (const TOverlayItem& item : kGameOverItems) {
      const float alpha = DrawKeyMark(o, item, DefaultTextColor.w, f.MenuFont, 0.34f, 0.5f);
      DrawScaledText(f.MenuFont, item.text, item.penX, item.penY, 0.34f, 0.5f,
                     {1, 1, 1, alpha});
    }
  }
  DrawTopTen(o);
}

void DrawPauseMenu(TPlayOverlays& o, TField& f) {
  o.PausePanel.Draw();
  DrawScaledText(f.MenuFont, "- PAUSE -", 0, 85, 0.6f, 0.8f, {1, 1, 1, 0.7f});
  if (o.ConfirmBackOpen)
    DrawScaledText(f.MenuFont, "BACK TO MAIN MENU?", -10, 65, 0.3f, 0.45f, {1, 1, 1, 0.6f});
  else if (o.ConfirmExitOpen)
    DrawScaledText(f.MenuFont, "EXIT GAME?", 60, 65, 0.3f, 0.45f, {1, 1, 1, 0.6f});
  for (const TOverlayItem& item : PauseItems(o)) DrawItem(f.MenuFont, o, item);
}

// ---- Animation -------------------------------------------------------------------------------

void AnimateGameOverPanel(TPlayOverlays& o, uint32_t dt) {
  if (o.GameOverFade < 1.0f) {
    o.GameOverFade += static_cast<float>(dt) / 10000;
    return;
  }
  for (const TOverlayItem& item : kGameOverItems) Flicker(o, item, dt);
  if (NameEntry) BlinkCaret(o, dt);
}

void AnimatePauseMenu(TPlayOverlays& o, uint32_t dt) {
  for (const TOverlayItem& item : PauseItems(o)) Flicker(o, item, dt);
}

// ---- Input -----------------------------------------------------------------------------------

void GameOverMouseInput(TPlayOverlays& o, TField& f) {
  SetSystemCursor(true);
  // While the keys hold the highlight the flags stay as they left them and nothing is clicked.
  if (MouseHasHighlight())
    for (const TOverlayItem& item : kGameOverItems) {
      if (UpdateHover(o, item) && Released() && !NameEntry && o.GameOverFade >= 1.0f) {
        PlaySound("le", false);
        item.click(o, f);
        return;
      }
    }
  LeftWasDown = MouseButtons[0] != 0;
}

void PauseMenuMouseInput(TPlayOverlays& o, TField& f) {
  SetSystemCursor(true);
  if (MouseHasHighlight())
    for (const TOverlayItem& item : PauseItems(o)) {
      if (UpdateHover(o, item) && Released()) {
        Activate(o, f, item);
        return;
      }
    }
  LeftWasDown = MouseButtons[0] != 0;
}

void OverlayKeyInput(TPlayOverlays& o, TField& f) {
  const uint8_t c = LastChar;
  // Back from a screen the keys left the pause menu for (OPTIONS).
  if (TakeKeysOpened(ActiveScene) && !GameOverShown && !GetReady && !GameRunning &&
      !QuestionOpen(o))
    HighlightFirst(o, kPauseMenu);
  // A menu that comes up by itself while the keys hold the highlight (the end of a game played
  // with the keys or a pad, a pause on a lost focus) starts on its first item as well.
  if (!MouseHasHighlight()) {
    if (GameOverShown && o.GameOverFade >= 1.0f && !NameEntry)
      KeepAHighlight(o, kGameOverItems);
    else if (!GameOverShown && !GetReady && !GameRunning)
      KeepAHighlight(o, PauseItems(o));
  }
  if (GameOverShown) {
    if (o.GameOverFade < 1.0f) return;  // kept for when the panel is up
    if (NameEntry) {
      NameEntryKey(o, c);
      return;
    }
    if (!nameJustConfirmed) {
      OverlayMenuKeys(o, f, kGameOverItems);
      if (MenuCharPending()) return;
    }
    nameJustConfirmed = false;
    if (LastChar == kEscape) {
      SetActiveScene(MainMenuScene);
      KeysOpened(MainMenuScene);
    }
    LastChar = 0;
    return;
  }
  if (!GetReady && !GameRunning) {
    if (AnswerKey(o, f)) return;
    OverlayMenuKeys(o, f, PauseItems(o));
    if (MenuCharPending()) return;
  }
  PauseKey(o, f, LastChar);
}
