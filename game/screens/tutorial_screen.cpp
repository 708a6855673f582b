/*
 * Shows the tutorial out of constant tables of headings and positioned text lines. TutorialPage is
 * the one value that turning a page changes: the item clicks step it, and each draw reads it again
 * to choose the heading, lines and picture, so a turn rebuilds nothing. The pictures and the three
 * items are made once, when the scene is built, and stay with the page object.
 */
#include "tutorial_screen.h"

#include <memory>
#include <span>
#include <string>

#include "genGLRender.h"
#include "menu_common.h"

TGEN2DScene* TutorialScene = nullptr;
int32_t TutorialPage = 1;

namespace {
TScreen screen(TutorialScene);

// One printed line with its own pen position. There is no wrapping: a long sentence is split by
// hand into entries 20 units apart, and the leading spaces in the text indent the continuation
// lines under their number.
struct TLine {
  float x, y;
  const char* text;
};
// The span refers to one of the kPage arrays below without copying it, which holds because they
// last as long as the program. Pages may differ in their number of lines.
struct TPage {
  const char* heading;
  float headingX;
  std::span<const TLine> lines;
};

constexpr TLine kPage1[] = {
    {-260, 190, "Welcome! This tutorial will teach you how"},
    {-260, 170, "to play Vortiq Arena in five easy steps."},
    {20, 100, "1. The game field is a rectangle"},
    {20, 80, "       with balls moving around it."},
    {20, 40, "2. The goal is to destroy all of"},
    {20, 20, "      the balls or to reveal most"},
    {20, 0, "      of the game field."},
};
constexpr TLine kPage2[] = {
    {20, 160, "1. The main control tool in"},
    {20, 140, "       this game is the mouse."},
    {20, 100, "2. You can see the mouse cursor"},
    {20, 80, "      which looks like an electric"},
    {20, 60, "      dot against the background of the"},
    {20, 40, "      game field."},
    {20, 0, "3. The left mouse button splits"},
    {20, -20, "      the game field vertically,"},
    {20, -40, "      the right one - horizontally."},
};
constexpr TLine kPage3[] = {
    {20, 160, "1. The game field will be split in"},
    {20, 140, "      both directions from the electric dot."},
    {20, 100, "2. For the splitting to be successful"},
    {20, 80, "      it is essential that none of the"},
    {20, 60, "      balls touch the splitting line."},
    {20, 20, "3. If after a piece has been cut out"},
    {20, 0, "      there is only one ball or none at"},
    {20, -20, "      all remaining inside, the part of"},
    {20, -40, "      the game field will be revealed."},
    {20, -80, "4. Here's a hint: when you split the"},
    {20, -100, "      game field into parts try to have an"},
    {20, -120, "      equal number of balls remaining in both."},
};
constexpr TLine kPage4[] = {
    {20, 160, "1. You are only given a certain number"},
    {20, 140, "      of lives for each round and the game"},
    {20, 120, "      will be over if you run out of lives."},
    {20, 80, "2. A life is taken away every time"},
    {20, 60, "      you hit a ball with your splitting line."},
    {20, 20, "3. There is also definite game"},
    {20, 0, "      time for every round and when"},
    {20, -20, "      it runs out, the game is over."},
    {20, -80, "4. After every round the time"},
    {20, -100, "      and the number of lives is reset."},
};
// Without a picture the text can use the whole width, so it starts at x -230; the numbered points
// of the four illustrated pages start at x 20.
constexpr TLine kPage5[] = {
    {-230, 170, "1. Keep in mind that you don't have"},
    {-230, 150, "      to separate all the balls to win"},
    {-230, 130, "      a round, you can simply reveal a"},
    {-230, 110, "      certain part of the field."},
    {-230, 70, "2. Try to be as fast as you can."},
    {-230, 50, "      At the end of each round you will"},
    {-230, 30, "      receive a bonus for the time spent."},
    {-230, -10, "3. Try to split the game field into equal"},
    {-230, -30, "      parts, that way it will be easier for"},
    {-230, -50, "      you to separate the remaining balls."},
    {-230, -90, "4. If you have very few lives left, try"},
    {-230, -110, "      to be as careful as you can."},
    {-230, -130, "      Hang in there until the next round."},
    {-230, -150, "      At the start of each round the number"},
    {-230, -170, "      of lives and the time is reset."},
};
constexpr TLine kPage6[] = {
    {-230, 170, "1. Mouse: the left button splits the"},
    {-230, 150, "      field vertically, the right one (or"},
    {-230, 130, "      Ctrl + left button) horizontally."},
    {-230, 90, "2. Keys: the arrows move the electric dot,"},
    {-230, 70, "      Z  splits vertically, X  horizontally,"},
    {-230, 50, "      P or Escape pauses the game."},
    {-230, 10, "3. Pad: the stick or the d-pad moves the"},
    {-230, -10, "      dot, A  splits vertically, B"},
    {-230, -30, "      horizontally, Start pauses the game."},
    {-230, -70, "4. Touch: swipe up or down for a vertical"},
    {-230, -90, "      line, left or right for a horizontal"},
    {-230, -110, "      one; a tap repeats the last direction,"},
    {-230, -130, "      two fingers pause the game."},
};
// Row order is page order, page n being row n - 1. headingX is set by hand to suit the length of
// the heading: the longest starts at -270, "CONTROLS" at -100. A page added here also needs
// kTutorialPageCount raised.
constexpr TPage kPages[kTutorialPageCount] = {
    {"INTRODUCTION", -130, kPage1},
    {"CONTROLS", -100, kPage2},
    {"THE SPLITTING OF THE GAME FIELD", -270, kPage3},
    {"LIVES AND THE GAME TIME", -230, kPage4},
    {"HELPFUL HINTS", -140, kPage5},
    {"CONTROLS", -100, kPage6},
};
constexpr int32_t kPicturePages = 4;  // the pages with an illustration, from the first

// The page turner: the game's name and "TUTORIAL" above the page number, the items, then the
// page's heading, text and picture. No bars and no ember ring.
class TTutorialPages : public TMenuScreen {
 public:
  TTutorialPages();

 private:
  void DrawHeading() override;
  void DrawBody() override;

  // Pictures of pages 1 to 4, drawn by the pages rather than the scene.
  std::unique_ptr<TStaticImage> pictures_[kPicturePages];
  // Both fonts are looked up as the object is made, so they must be loaded before the scene is
  // built.
  FontObj* pageFont_ = GetFont("machines");
  FontObj* bodyFont_ = GetFont("lucida");
};

TTutorialPages::TTutorialPages() : TMenuScreen(nullptr) {
  const float aspect = static_cast<float>(AspectFactor);
  // All four pictures are 27 wide, and their heights are divided by AspectFactor to keep their
  // proportions on screen. Page 2, for example, passes 2700 / 121, about 22.3, before that
  // division.
  auto picture = [aspect](const char* key, float y, float height) {
    return std::make_unique<TStaticImage>(GetTexture(key), -20, y, 27, height / aspect);
  };
  pictures_[0] = picture("p1", -2, 27);
  pictures_[1] = picture("p21", 5, 2700.0f / 121.0f);
  pictures_[2] = picture("p31", 5, 1350.0f / 59.0f);
  pictures_[3] = picture("p41", 2, 2700.0f / 109.0f);

  // The pen position and the hit box use different scales: "-PREV PAGE" is written from x -500,
  // while its box runs from -40 to -24. Moving an item therefore means changing both.
  auto item = [](const char* text, float penX, float left, float right) {
    TMenuItem i;
    i.text = text;
    i.penX = penX;
    i.penY = -200;
    i.hit = {left, right, -31, -27};
    return i;
  };
  // Left to right, as the keys step through them.
  items_.push_back(item("-PREV PAGE", -500, -40, -24));
  // The clicks step the page without a bound of their own; the enabled tests hold it in range,
  // turning this item off on page 1 and "NEXT PAGE-" on page 6.
  items_.back().enabled = [] { return TutorialPage != 1; };
  items_.back().click = [] { --TutorialPage; };
  items_.push_back(item("-BACK TO MENU", -140, -11, 11));
  items_.back().click = [] { GoBack(TutorialScene); };
  items_.push_back(item("NEXT PAGE-", 250, 19, 37));
  items_.back().enabled = [] { return TutorialPage != kTutorialPageCount; };
  items_.back().click = [] { ++TutorialPage; };
}

void TTutorialPages::DrawHeading() {
  const TVector4 white = Vector4(1, 1, 1, 1);
  DrawMenuText(headingFont_, "VORTIQ    ARENA", -200, 250, 0.5f, 0.85f, white);
  DrawMenuText(headingFont_, "TUTORIAL", -100, 220, 0.5f, 0.85f, white);
  DrawMenuText(pageFont_,
               "PAGE  " + IntToStr(TutorialPage) + "  OF  " + IntToStr(kTutorialPageCount),
               -120, 450, 0.3f, 0.35f, Vector4(1, 1, 1, 0.9f));
}

void TTutorialPages::DrawBody() {
  TMenuScreen::DrawBody();
  // A page left out of range by a stray value shows nothing rather than reading past the table.
  if (TutorialPage >= 1 && TutorialPage <= kTutorialPageCount) {
    // The page counts from 1 and the table from 0, so page 6 reads kPages[5].
    const TPage& page = kPages[TutorialPage - 1];
    float keptSpace = 0;
    if (pageFont_) {
      // The heading is drawn with a space width of 15. The width belongs to the font object, which
      // DrawHeading also uses for the page number, so it is kept here and put back below;
      // otherwise the changed spacing would show there from the next pass on.
      keptSpace = pageFont_->SpaceWidth;
      pageFont_->SpaceWidth = 15.0f;
    }
    DrawMenuText(pageFont_, page.heading, page.headingX, 250, 0.4f, 0.55f,
                 Vector4(0.5f, 0.5f, 0.5f, 1));
    for (const TLine& line : page.lines)
      DrawMenuText(bodyFont_, line.text, line.x, line.y, 0.4f, 0.6f, Vector4(1, 1, 1, 1));
    // Pages 5 and 6 have no picture, and pictures_ has just four places, so the test also keeps
    // the index within the array.
    if (TutorialPage <= kPicturePages) pictures_[TutorialPage - 1]->Draw();
    if (pageFont_) pageFont_->SpaceWidth = keptSpace;
  }
}
}  // namespace

void BuildTutorialScene() {
  const float aspect = static_cast<float>(AspectFactor);
  TutorialPage = 1;
  screen.Begin();
  // The background image goes in before the pages so that it lies under their text and pictures.
  screen.AddImage("ffill", 0, 2, 100, 40.0f / aspect, 0.1f);
  screen.Add<TTutorialPages>();
  screen.AddParticles();
}

void ReleaseTutorialScene() { screen.Release(); }
