/*
 * Pairs each screen's build function with its release function in one table. The count, the build
 * by index and the release loop all read that table.
 */
#include "screen_list.h"

#include <iterator>

#include "credits_screen.h"
#include "difficulty_screen.h"
#include "high_score_screen.h"
#include "main_menu_screen.h"
#include "options_screen.h"
#include "play_screen.h"
#include "tutorial_screen.h"

namespace {
struct TScreenEntry {
  void (*build)();
  void (*release)();
};
constexpr TScreenEntry kScreens[] = {
    {BuildTutorialScene, ReleaseTutorialScene},
    {BuildDifficultyScene, ReleaseDifficultyScene},
    {BuildPlayScene, ReleasePlayScene},
    {BuildMainMenuScene, ReleaseMainMenuScene},
    {BuildHighScoreScene, ReleaseHighScoreScene},
    {BuildOptionsScene, ReleaseOptionsScene},
    {BuildCreditsScene, ReleaseCreditsScene},
};
}  // namespace

int ScreenCount() { return static_cast<int>(std::size(kScreens)); }

void BuildScreen(int i) { kScreens[i].build(); }

void ReleaseScreens() {
  // Seven rows give i from 6 down to 0; i is signed, so i >= 0 can end the loop.
  for (int i = ScreenCount() - 1; i >= 0; --i) kScreens[i].release();
}
