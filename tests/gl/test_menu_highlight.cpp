// The highlight the keys move can be seen on every menu: in every frame the highlighted item is
// the brightest of its menu (no blink takes it below its neighbours) and brighter than it is at
// rest. Brightness is the mean luma of an item's text rectangle in a frame read back. Every
// highlighted item is kept as a PNG with the test artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "game_field.h"
#include "game_screens.h"
#include "game_state.h"
#include "genFonts.h"
#include "high_score_screen.h"
#include "options_screen.h"
#include "play_screen.h"
#include "test_screens_support.h"
#include "tutorial_screen.h"

namespace {
using namespace screens_test;

// The rectangle a line of the menu font covers at 640 x 480: from the pen along the glyphs'
// advances, down to the foot of the capitals (17.6 font units below the pen).
TRect TextRect(const std::string& text, float penX, float penY, float sx, float sy) {
  const FontObj* font = GetFont("xenotron");
  float advance = 0;
  for (const char c : text) {
    const int64_t i = int64_t{static_cast<uint8_t>(c)} - font->FirstChar;
    if (i < 0 || i >= static_cast<int64_t>(font->Glyphs.size()))
      advance += font->SpaceWidth;
    else
      advance += font->Glyphs[static_cast<size_t>(i)].GlyphWidth + 1.25f -
                 static_cast<float>(font->Spacing);
  }
  const int left = PixelX(penX * sx / 5), right = PixelX((penX + advance) * sx / 5);
  const int top = PixelY(penY * sy / 5), bottom = PixelY((penY - 17.6f) * sy / 5);
  return {left, top, right - left, bottom - top};
}
TRect WorldRect(float left, float right, float bottom, float top) {
  return {PixelX(left), PixelY(top), PixelX(right) - PixelX(left), PixelY(bottom) - PixelY(top)};
}

struct Item {
  const char* name;
  TRect r;
  bool steps = true;  // takes the highlight (the high-score tab shown does not)
  int kind = 0;       // only items of one kind are compared: text with text, slider with slider
};

// Mean luma (Rec. 709) of each item's rectangle in a fresh frame.
std::vector<double> MeanLuma(const std::vector<Item>& items) {
  int w = 0, h = 0;
  const std::vector<uint8_t> px = GameDriver::ReadFrame(w, h);
  std::vector<double> means;
  for (const Item& item : items) {
    double sum = 0;
    for (int y = item.r.y; y < item.r.y + item.r.h; ++y)
      for (int x = item.r.x; x < item.r.x + item.r.w; ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      }
    means.push_back(sum / (item.r.w * item.r.h));
  }
  return means;
}

// A menu item's text at the main menu's size.
Item Big(const char* name, float penX, float penY) {
  return {name, TextRect(name, penX, penY, 0.4f, 0.7f)};
}
// A pause menu item's.
Item Pause(const char* name, float penX, float penY) {
  return {name, TextRect(name, penX, penY, 0.3f, 0.4f)};
}

class MenuHighlight : public ScreensTest {
 protected:
  // The pointer moves to an empty spot and takes the highlight, so nothing is highlighted, and
  // rests there until the fades have settled.
  void Rest() {
    restSpot_ = !restSpot_;
    game->MoveMouse(-45, restSpot_ ? -45 : -44);
    game->Frames(30);
  }
  void Down() {
    game->PressNavKey(PlatNavKey::Down);
    game->Frames(1);
  }
  void Key(uint8_t c) {
    game->Type(c);
    game->Frames(1);
  }

  // From rest, Down steps through the menu's items. After each step, over more than one blink
  // of a hovered item, the highlighted one outshines the other items of its kind, is never
  // dimmer than what of its kind takes no highlight (the high-score tab shown), and is clearly
  // brighter than it is itself while another one is highlighted (or, alone, at rest).
  void CheckMenu(const std::string& menu, const std::vector<Item>& items) {
    SCOPED_TRACE(menu);
    Rest();
    const std::vector<double> rest = MeanLuma(items);
    std::vector<double> dimmest(items.size(), 1e9), unlit(items.size(), -1);
    for (size_t hi = 0; hi < items.size(); ++hi) {
      if (!items[hi].steps) continue;
      Down();
      SCOPED_TRACE(std::string("highlighted: ") + items[hi].name);
      for (int frame = 0; frame <= 24; frame += 3) {
        const std::vector<double> now = MeanLuma(items);
        dimmest[hi] = std::min(dimmest[hi], now[hi]);
        for (size_t j = 0; j < items.size(); ++j) {
          if (j == hi) continue;
          unlit[j] = std::max(unlit[j], now[j]);
          if (items[j].kind != items[hi].kind) continue;
          EXPECT_GT(now[hi], now[j] * (items[j].steps ? 1.1 : 0.98))
              << "frame " << frame << ": " << now[hi] << " against " << items[j].name << ", "
              << now[j];
        }
        game->Frames(3);
      }
      std::string file = "highlight_" + menu + "_" + items[hi].name + ".png";
      for (char& c : file)
        if (c == ' ' || c == '-') c = '_';
      EXPECT_TRUE(game->Screenshot(ArtifactPath(file)));
    }
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].steps) continue;
      const double off = unlit[i] >= 0 ? unlit[i] : rest[i];
      EXPECT_GT(dimmest[i], off * 1.3) << items[i].name << " lit " << dimmest[i] << ", not " << off;
    }
  }

 private:
  bool restSpot_ = false;
};

TEST_F(MenuHighlight, EveryMenuScreenShowsTheKeysHighlight) {
  CheckMenu("mainmenu", {Big("NEW GAME", -85, 115), Big("HIGH SCORES", -85, 83),
                         Big("OPTIONS", -85, 51), Big("TUTORIAL", -85, 19),
                         Big("CREDITS", -85, -13), Big("EXIT", -85, -45.5f)});
  Key(27);
  ASSERT_TRUE(MainMenuExitQuestion());
  CheckMenu("exitquestion", {Big("YES", -85, 83), Big("NO", -85, 51)});
  Key(27);

  SetActiveScene(DifficultyScene);
  CheckMenu("difficulty", {Big("EASY", -85, 115), Big("NORMAL", -85, 83), Big("HARD", -85, 51),
                           Big("-BACK", -85, -13)});

  SetActiveScene(OptionsScene);
  CheckMenu("options",
            {{"AUTOCHANGE", TextRect("AUTOCHANGE    PICTURES", -110, 170, 0.3f, 0.4f)},
             {"SHOW POINTS", TextRect("SHOW    EARNED    POINTS", -110, 132, 0.3f, 0.405f)},
             {"sound slider", WorldRect(-8.75f, 4.75f, 1.3f, 2.7f), true, 1},
             {"music slider", WorldRect(-8.75f, 4.75f, -8.1f, -6.7f), true, 1},
             Big("-BACK", -85, -99)});

  ShownDifficulty = 0;
  SetActiveScene(HighScoreScene);
  // The tabs with the one shown, which glows and takes no highlight; -BACK on its own.
  const auto tab = [](const char* name, float penX, bool steps) {
    return Item{name, TextRect(name, penX, 161.5f, 0.3f, 0.55f), steps, 1};
  };
  CheckMenu("highscores", {tab("EASY", -125, false), tab("NORMAL", 7, true),
                           tab("HARD", 185, true), Big("-BACK", -85, -99)});

  TutorialPage = 2;  // every item there
  SetActiveScene(TutorialScene);
  CheckMenu("tutorial", {Big("-PREV PAGE", -500, -200), Big("-BACK TO MENU", -140, -200),
                         Big("NEXT PAGE-", 250, -200)});

  SetActiveScene(CreditsScene);
  CheckMenu("credits", {Big("-BACK", -85, -99)});
}

TEST_F(MenuHighlight, ThePauseMenuItsQuestionAndTheEndOfGamePanelShowIt) {
  SetActiveScene(PlayScene);
  GameField->StartGame(2);
  ASSERT_TRUE(game->FramesUntil([] { return !GetReady; }, 400));
  Key(27);
  game->Frames(1);
  ASSERT_FALSE(GameRunning);
  CheckMenu("pause", {Pause("RESUME GAME", 33, 90), Pause("OPTIONS", 80, 40),
                      Pause("RESTART", 75, 15), Pause("BACK TO MENU", 33, -10),
                      Pause("EXIT GAME", 73, -35)});
  GameOverlays->ConfirmBackOpen = true;
  CheckMenu("backquestion", {Pause("YES", 80, 20), Pause("NO", 180, 20)});
  GameOverlays->ConfirmBackOpen = false;

  GameField->GameOver();
  game->Frames(70);
  ASSERT_TRUE(GameOverShown);
  ASSERT_FALSE(NameEntry);
  CheckMenu("gameover", {{"PLAY AGAIN", TextRect("PLAY AGAIN", 40, 335, 0.34f, 0.5f)},
                         {"BACK TO MENU", TextRect("BACK TO MENU", 15, 300, 0.34f, 0.5f)}});
}

}  // namespace
