#include "high_score_screen.h"

#include <algorithm>
#include <vector>

#include "genDraw.h"
#include "genGLRender.h"
#include "genTextures.h"
#include "high_scores.h"
#include "menu_common.h"

TGEN2DScene* HighScoreScene = nullptr;
uint8_t ShownDifficulty = 0;

namespace {
TScreen screen(HighScoreScene);

constexpr int32_t kLastRow = 9;

// Row i as drawn: "<i + 1>. <name>" padded with dots so that name and points fill 35 places.
void RowText(const THighScoreEntry& entry, int32_t row, std::string& out) {
  const std::string points = IntToStr(entry.Points);
  const int dots = 35 - static_cast<int>(points.size() + entry.Name.size());
  out = IntToStr(row + 1);
  out += ". ";
  out += entry.Name;
  if (dots > 0) out.append(static_cast<size_t>(dots), '.');
  out += points;
}

// Items EASY, NORMAL, HARD, -BACK; the rows of the chosen table and the tab glows drawn before
// them. The ember ring rests an update after each emission.
class THighScoreBoard : public TMenuScreen {
 public:
  explicit THighScoreBoard(TStaticImage* backHighlight);
  void Update(uint32_t dt) override;

  THighScoreTable shownTable = HighScores[1];
  float glows[3] = {0, 0, 0};
  int32_t rowsShown = -1;

 private:
  void DrawBody() override;
  void ScreenKeys() override;

  uint32_t rowTimer_ = 0;
  FontObj* tableFont_ = GetFont("lucida");
  TGLName tabTexture_ = GetTexture("hssfill");
  std::string rowText_;  // reused every frame
};

THighScoreBoard* table = nullptr;

THighScoreBoard::THighScoreBoard(TStaticImage* backHighlight)
    : TMenuScreen("HIGH SCORES", {backHighlight}) {
  ringPace_ = TRingPace::RestAfterEmit;
  struct Tab {
    const char* text;
    float penX, left, right;
  };
  const Tab tabs[] = {{"EASY", -125, -8, 0}, {"NORMAL", 7, 0, 11}, {"HARD", 185, 12, 20}};
  for (uint8_t d = 0; d < 3; ++d) {
    TMenuItem tab;
    tab.text = tabs[d].text;
    tab.penX = tabs[d].penX;
    tab.penY = 161.5f;
    tab.scaleX = 0.3f;
    tab.scaleY = 0.55f;
    tab.hit = {tabs[d].left, tabs[d].right, 16.5f, 19};
    tab.fade = TTextFade::Blink;
    tab.enabled = [d] { return ShownDifficulty != d; };  // the current tab is not an item
    tab.drawnWhenDisabled = true;
    tab.restAlpha = [d] { return ShownDifficulty == d ? 1.0f : 0.7f; };
    tab.click = [this, d] {
      ShownDifficulty = d;
      rowsShown = -1;
    };
    items_.push_back(std::move(tab));
  }
  TMenuItem back;
  back.text = "-BACK";
  back.penX = -85;
  back.penY = -99;
  back.hit = {-13, 45, -17, -13};
  back.bar = backHighlight;
  back.click = [this] {
    GoBack(HighScoreScene);
    rowsShown = -1;
  };
  items_.push_back(std::move(back));
}

void THighScoreBoard::Update(uint32_t dt) {
  shownTable = HighScores[ShownDifficulty + 1];
  const float glowStep = static_cast<float>(dt) / 3000.0f;
  for (uint8_t d = 0; d < 3; ++d)
    glows[d] = d == ShownDifficulty ? std::min(glows[d] + glowStep, 1.0f)
                                    : std::max(glows[d] - glowStep, 0.0f);
  TMenuScreen::Update(dt);
  if (rowTimer_ > 250) {
    rowsShown = std::min(rowsShown + 1, kLastRow);
    rowTimer_ = 0;
  } else {
    rowTimer_ += dt;
  }
}

// Left and Right go to the neighbouring tab, as a click on it would.
void THighScoreBoard::ScreenKeys() {
  MenuScreenKeys(items_, [this](int dir) {
    const int tab = ShownDifficulty + dir;
    if (tab >= 0 && tab < 3) ActivateMenuItem(items_[static_cast<size_t>(tab)]);
  });
}

void THighScoreBoard::DrawBody() {
  if (tableFont_ && rowsShown >= 0) {
    // The whole table shares one alpha that grows with the reveal, 0.6 once all rows show.
    const TVector4 colour = Vector4(1, 1, 1, static_cast<float>(rowsShown) / 15.0f);
    const float keptSpace = tableFont_->SpaceWidth;
    tableFont_->SpaceWidth = 13.3f;
    for (int32_t i = 0; i <= rowsShown; ++i) {
      RowText(shownTable[static_cast<size_t>(i)], i, rowText_);
      // The tenth row's number has two digits; it starts further left to keep the dots aligned.
      DrawMenuText(tableFont_, rowText_, i == kLastRow ? -109.2f : -95.0f, 139.0f - 25.0f * i,
                   0.4f, 0.53f, colour);
    }
    tableFont_->SpaceWidth = keptSpace;
  }

  if (tabTexture_ != 0) {
    BindTexture(tabTexture_);
    const float spans[3][2] = {{-9.9f, 0}, {-0.5f, 10.1f}, {10, 18}};
    for (int d = 0; d < 3; ++d) {
      // A tab the keys highlight glows in full, as the one shown does, with its bar on top.
      const bool keyed = KeyHighlighted(items_[static_cast<size_t>(d)]);
      SetColour(1, 1, 1, keyed ? 1.0f : glows[d]);
      DrawTexturedRect(spans[d][0], 18.5f, spans[d][1], 15.8f);
    }
  }
  TMenuScreen::DrawBody();
}
}  // namespace

void BuildHighScoreScene() {
  const float aspect = static_cast<float>(AspectFactor);
  ShownDifficulty = 0;
  screen.Begin();
  screen.AddBackdrop();
  screen.AddImage("hsbg", 14, 2.5f, 48.51f, 24.5f / aspect);
  screen.AddTitleDecor();
  TStaticImage* backHighlight = screen.AddImage("h1", 13.5f, -15, 47, BarHeight(), 0.3f);
  table = screen.Add<THighScoreBoard>(backHighlight);
  table->particles = screen.AddParticles();
}

void ReleaseHighScoreScene() {
  screen.Release();
  table = nullptr;
}

int32_t HighScoreRowsShown() { return table ? table->rowsShown : -1; }
float HighScoreGlow(uint8_t tab) { return table && tab < 3 ? table->glows[tab] : 0; }

std::string HighScoreRowText(int32_t row) {
  std::string text;
  if (table && row >= 0 && row <= kLastRow)
    RowText(table->shownTable[static_cast<size_t>(row)], row, text);
  return text;
}
