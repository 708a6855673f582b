#include "play_overlays.h"

#include <span>
#include <string>
#include <string_view>

#include "game_cursor.h"
#include "game_field.h"
#include "game_infopanel.h"
#include "game_particles.h"
#include "play_screen.h"
#include "game_state.h"
#include "genFonts.h"
#include "genInput.h"
#include "genSounds.h"
#include "genUtils.h"
#include "genWindow.h"
#include "high_scores.h"
#include "main_menu_screen.h"
#include "menu_common.h"
#include "options_screen.h"

bool PauseKeyLatch = false;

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
  bool TField::*hover;
  float TField::*alpha;
  void (*click)(TField&);

  bool Contains(float x, float y) const {
    return left <= x && x <= right && bottom <= y && y <= top;
  }
};

void Restart(TField& f) {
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
    {"RESUME GAME", 33, 90, 2, 17.5f, 6, 7.5f, &TField::HoverResume, &TField::AlphaResume,
     [](TField&) { GameRunning = true; }},
    {"OPTIONS", 80, 40, 4, 14, 2, 3.7f, &TField::HoverOptions, &TField::AlphaOptions,
     [](TField&) { SetActiveScene(OptionsScene); }},
    {"RESTART", 75, 15, 4, 15, 0, 1.5f, &TField::HoverRestart, &TField::AlphaRestart, Restart},
    {"BACK TO MENU", 33, -10, 2, 17.5f, -2, -0.5f, &TField::HoverBack, &TField::AlphaBack,
     [](TField& f) { f.ConfirmBackOpen = true; }},
    {"EXIT GAME", 73, -35, 4.5f, 15, -4.3f, -2.5f, &TField::HoverExit, &TField::AlphaExit,
     [](TField& f) { f.ConfirmExitOpen = true; }},
};
constexpr TOverlayItem kBackQuestion[] = {
    {"YES", 80, 20, 4.5f, 9, 0.5f, 2.5f, &TField::HoverYes, &TField::AlphaYes,
     [](TField&) { SetActiveScene(MainMenuScene); }},  // the game stays paused
    {"NO", 180, 20, 10.5f, 13, 0.5f, 2.5f, &TField::HoverNo, &TField::AlphaNo,
     [](TField& f) { f.ConfirmBackOpen = false; }},
};
constexpr TOverlayItem kExitQuestion[] = {
    {"YES", 80, 20, 4.5f, 9, 0.5f, 2.5f, &TField::HoverYes, &TField::AlphaYes,
     [](TField&) { TerminateGENApplication(GENWindow); }},
    {"NO", 180, 20, 10.5f, 13, 0.5f, 2.5f, &TField::HoverNo, &TField::AlphaNo,
     [](TField& f) { f.ConfirmExitOpen = false; }},
};
constexpr TOverlayItem kGameOverItems[] = {
    {"PLAY AGAIN", 40, 335, 3, 17, 32.5f, 34, &TField::HoverRestart, &TField::AlphaRestart,
     [](TField& f) { f.StartGame(Difficulty); }},
    {"BACK TO MENU", 15, 300, 1, 18, 28.5f, 30, &TField::HoverBack, &TField::AlphaBack,
     [](TField&) {
       LeftWasDown = false;
       SetActiveScene(MainMenuScene);
     }},
};

bool QuestionOpen(const TField& f) { return f.ConfirmBackOpen || f.ConfirmExitOpen; }

std::span<const TOverlayItem> PauseItems(const TField& f) {
  if (f.ConfirmBackOpen) return kBackQuestion;
  if (f.ConfirmExitOpen) return kExitQuestion;
  return kPauseMenu;
}

void SetHover(TField& f, const TOverlayItem& item, bool on) {
  if (on && !(f.*item.hover)) PlaySound("bon", false);
  f.*item.hover = on;
}

// Sets the item's hover flag from the cursor, with "bon" as the hover starts.
bool UpdateHover(TField& f, const TOverlayItem& item) {
  SetHover(f, item, item.Contains(CursorX, CursorY));
  return f.*item.hover;
}

void Activate(TField& f, const TOverlayItem& item) {
  PlaySound("le", false);
  LeftWasDown = MouseButtons[0] != 0;
  item.click(f);  // after the latch: RESTART sets it again itself
}

// The menu keys over one of the overlay menus.
void OverlayMenuKeys(TField& f, std::span<const TOverlayItem> items) {
  TMenuKeyList list;
  list.count = static_cast<int>(items.size());
  list.selectable = [](int) { return true; };
  list.hovered = [&](int i) { return f.*items[static_cast<size_t>(i)].hover; };
  list.setHover = [&](int i, bool on) { SetHover(f, items[static_cast<size_t>(i)], on); };
  list.activate = [&](int i) { Activate(f, items[static_cast<size_t>(i)]); };
  MenuKeys(list);
}

bool Released() { return LeftWasDown && !MouseButtons[0]; }

// A hovered item's saw-tooth flicker of 0.35 s; an idle one is steady.
void Flicker(TField& f, const TOverlayItem& item, uint32_t dt) {
  float& alpha = f.*item.alpha;
  if (!(f.*item.hover)) {
    alpha = 1.0f;
    return;
  }
  alpha -= static_cast<float>(dt) / 5000;
  if (alpha < 0.3f) alpha = 1.0f;
}

void BlinkCaret(TField& f, uint32_t dt) {
  f.CaretAlpha += (f.CaretFading ? -1.0f : 1.0f) * static_cast<float>(dt) / 2000;
  if (f.CaretAlpha >= 1.0f) {
    f.CaretAlpha = 1.0f;
    f.CaretFading = !f.CaretFading;
  } else if (f.CaretAlpha <= 0) {
    f.CaretAlpha = 0;
    f.CaretFading = !f.CaretFading;
  }
}

bool IsPauseKey(uint8_t c) { return c == kEscape || c == 'p' || c == 'P' || c == kPauseKey; }

// Stores the typed name, sends a line of white embers across the new row and closes the
// entry.
void ConfirmName(TField& f) {
  CommitEntry(f.TypedName, Score);
  f.TypedName.clear();
  const float y = 10.0f - 4.0f * static_cast<float>(Place) - 2;
  if (ParticleSys)
    for (float x = -20; x < 45; x += RandomFloat() / 3) ParticleSys->EmitFire({1, 1, 1, 1}, x, y);
  PlaySound("ladd", false);
  Place = -1;
}

}  // namespace

void CommitNameInProgress(TField& f) {
  if (!NameEntry) return;
  CommitEntry(f.TypedName, Score);
  f.TypedName.clear();
  Place = -1;
}

namespace {
void NameEntryKey(TField& f, uint8_t c) {
  if (c == 0 || c == '|') {
    LastChar = 0;
  } else if (c == kReturn || c == kEscape) {
    ConfirmName(f);  // the key stays pending: an Escape then also leaves the panel
    nameJustConfirmed = true;
  } else if (c == kBackspace || c == '.') {
    if (!f.TypedName.empty()) f.TypedName.pop_back();
    LastChar = 0;
  } else {
    if (c > 31 && f.TypedName.size() < kMaxTypedName) f.TypedName += static_cast<char>(c);
    PlaySound("le", false);
    LastChar = 0;
  }
}

void PauseKey(TField& f, uint8_t c) {
  if (IsPauseKey(c)) {
    PauseKeyLatch = true;
  } else if (PauseKeyLatch) {
    GameRunning = !GameRunning && !QuestionOpen(f);
    if (!GameRunning) {
      StopSound("test");
      f.ConfirmBackOpen = false;
      f.ConfirmExitOpen = false;
    }
    PauseKeyLatch = false;
  }
  LastChar = 0;
}

const char* DifficultyName() { return Difficulty <= 3 ? DifficultyNames[Difficulty] : ""; }

// Texts built every frame reuse this storage.
std::string text;

void DrawItem(FontObj* font, const TField& f, const TOverlayItem& item) {
  const float alpha = f.*item.hover ? f.*item.alpha : 0.9f;
  DrawScaledText(font, item.text, item.penX, item.penY, 0.3f, 0.4f, {1, 1, 1, alpha});
}

void DrawTopTen(TField& f) {
  FontObj* font = f.ListFont;
  if (!font) return;
  const float keptSpace = font->SpaceWidth;
  font->SpaceWidth = 13.3f;
  for (int i = 0; i < 10; ++i) {
    const float y = 75.0f - 25.0f * static_cast<float>(i);
    if (NameEntry && i == Place) {
      DrawScaledText(font, f.TypedName, -170, y, 0.6f, 0.8f);
      const float caretX = 14.2f * static_cast<float>(f.TypedName.size()) - 177.1f;
      DrawScaledText(font, "|", caretX, y, 0.6f, 0.8f, {1, 1, 1, f.CaretAlpha});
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

void DrawCountdown(TField& f) {
  f.PausePanel.Draw();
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

void DrawGameOverPanel(TField& f) {
  f.GameOverTitle.Colour.w = f.GameOverFade;
  f.GameOverTitle.Draw();
  if (f.GameOverFade < 1.0f) return;
  f.GameOverPanel.Draw();

  text = "\"";
  text += DifficultyName();
  text += "\" TOP10";
  DrawScaledText(f.MenuFont, text, -225, 115, 0.45f, 0.8f);
  if (NameEntry) {
    DrawScaledText(f.CaptionFont, "PLEASE, ENTER YOUR NAME AND PRESS <RETURN>", -220, 310, 0.3f,
                   0.5f, {1, 1, 1, 1});
  } else {
    for (const TOverlayItem& item : kGameOverItems) {
      const float alpha = f.*item.hover ? f.*item.alpha : DefaultTextColor.w;
      DrawScaledText(f.MenuFont, item.text, item.penX, item.penY, 0.34f, 0.5f,
                     {1, 1, 1, alpha});
    }
  }
  DrawTopTen(f);
}

void DrawPauseMenu(TField& f) {
  f.PausePanel.Draw();
  DrawScaledText(f.MenuFont, "- PAUSE -", 0, 85, 0.6f, 0.8f, {1, 1, 1, 0.7f});
  if (f.ConfirmBackOpen)
    DrawScaledText(f.MenuFont, "BACK TO MAIN MENU?", -10, 65, 0.3f, 0.45f, {1, 1, 1, 0.6f});
  else if (f.ConfirmExitOpen)
    DrawScaledText(f.MenuFont, "EXIT GAME?", 60, 65, 0.3f, 0.45f, {1, 1, 1, 0.6f});
  for (const TOverlayItem& item : PauseItems(f)) DrawItem(f.MenuFont, f, item);
}

// ---- Animation -------------------------------------------------------------------------------

void AnimateGameOverPanel(TField& f, uint32_t dt) {
  if (f.GameOverFade < 1.0f) {
    f.GameOverFade += static_cast<float>(dt) / 10000;
    return;
  }
  for (const TOverlayItem& item : kGameOverItems) Flicker(f, item, dt);
  if (NameEntry) BlinkCaret(f, dt);
}

void AnimatePauseMenu(TField& f, uint32_t dt) {
  for (const TOverlayItem& item : PauseItems(f)) Flicker(f, item, dt);
}

// ---- Input -----------------------------------------------------------------------------------

void GameOverMouseInput(TField& f) {
  SetSystemCursor(true);
  // While the keys hold the highlight the flags stay as they left them and nothing is clicked.
  if (MouseHasHighlight())
    for (const TOverlayItem& item : kGameOverItems) {
      if (UpdateHover(f, item) && Released() && !NameEntry && f.GameOverFade >= 1.0f) {
        PlaySound("le", false);
        item.click(f);
        return;
      }
    }
  LeftWasDown = MouseButtons[0] != 0;
}

void PauseMenuMouseInput(TField& f) {
  SetSystemCursor(true);
  if (MouseHasHighlight())
    for (const TOverlayItem& item : PauseItems(f)) {
      if (UpdateHover(f, item) && Released()) {
        Activate(f, item);
        return;
      }
    }
  LeftWasDown = MouseButtons[0] != 0;
}

void OverlayKeyInput(TField& f) {
  const uint8_t c = LastChar;
  if (GameOverShown) {
    if (f.GameOverFade < 1.0f) return;  // kept for when the panel is up
    if (NameEntry) {
      NameEntryKey(f, c);
      return;
    }
    if (!nameJustConfirmed) {
      OverlayMenuKeys(f, kGameOverItems);
      if (MenuCharPending()) return;
    }
    nameJustConfirmed = false;
    if (LastChar == kEscape) SetActiveScene(MainMenuScene);
    LastChar = 0;
    return;
  }
  if (!GetReady && !GameRunning) {
    OverlayMenuKeys(f, PauseItems(f));
    if (MenuCharPending()) return;
  }
  PauseKey(f, LastChar);
}
