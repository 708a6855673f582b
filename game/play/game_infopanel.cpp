/*
 * Keeps display copies of the score and filled share that chase the real values, and turns them
 * into the texts, plates and bar left of the field. Update moves the copies and the blink and
 * pulse states on; Draw only reads them, so TargetPercent is as fresh as the last Update. The
 * numbers share the one text_ buffer, so each text must be drawn before the next is built.
 */
#include "game_infopanel.h"

#include <charconv>
#include <cstdlib>

#include "game_field.h"
#include "game_state.h"
#include "genDraw.h"
#include "genFonts.h"
#include "genGLRender.h"
#include "genTextures.h"

namespace {
constexpr TVector4 kWhite{1, 1, 1, 1};
constexpr int32_t kScoreStep = 20;
constexpr int64_t kBlinkBelow = 100000;  // the clock blinks under 10 s
constexpr int64_t kBlinkHalfPeriod = 2000;

TStaticImage* AddImage(std::vector<std::unique_ptr<TStaticImage>>& list, const char* key,
                       float x, float y, float w, float h, float alpha) {
  list.push_back(std::make_unique<TStaticImage>(GetTexture(key), x, y, w, h));
  list.back()->Colour.w = alpha;
  return list.back().get();
}

void AddBar(std::vector<std::unique_ptr<TStaticImage>>& list, float y) {
  AddImage(list, "mbg", -37.5f, y, 22.5f, 3, 0.7f);
}

// Pen x of a right-aligned number: each further digit moves the start left by `step`.
float AlignedX(const std::string& text, float step) {
  // The text must hold at least one character, because size() - 1 is unsigned and would wrap for
  // an empty string. With step 10, "0" starts at -385 and "1240" at -415.
  return -385 - step * static_cast<float>(text.size() - 1);
}
}  // namespace

void DrawScaledText(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
                    const TVector4& colour) {
  if (!font) return;
  TTransformScope scaled;
  Scale(sx, sy);
  font->Color = colour;
  font->DrawText(text, x, y, 0);
  font->Color = DefaultTextColor;
}

void AppendInt(std::string& s, int64_t v) {
  // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars has room and its
  // error code needs no check.
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  s.append(digits, r.ptr);
}

void FormatClock(std::string& s, int64_t ticks) {
  // Rounds down to whole seconds: 1259999 ticks are 125 s and read 2:05, while the last 9999 ticks
  // already read 0:00.
  const int64_t seconds = ticks > 0 ? ticks / 10000 : 0;
  s.clear();
  AppendInt(s, seconds / 60);
  s += seconds % 60 < 10 ? ":0" : ":";
  AppendInt(s, seconds % 60);
}

TInfoWin::TInfoWin()
    : LifeImage(GetTexture("life_img"), -40, 6.6f, 2, 2),
      RoundBarImage(GetTexture("fround"), -38, -27, 18 * static_cast<float>(AspectFactor),
                    1.40625f) {
  AddImage(PanelImages, "mbody", -37.5f, 0, 22.65f, 88, 0.5f);
  for (float y : {42.5f, 27.5f, 12.5f, -2.5f, -17.5f}) AddBar(PanelImages, y);
  BlinkTimer.Restart();
  PanelFont = GetFont("machines");
  if (PanelFont) PanelFont->Color = kWhite;
  FillTexture = GetTexture("ffill");
  text_.reserve(32);
}

void TInfoWin::Update(uint32_t e) {
  if (GetReady) {
    // The game about to start (or go on) as it is, without counting up to it.
    DisplayedScore = Score;
    // The :: is needed because the member of the same name hides the global function. The return
    // below also leaves the blink, lives and band states untouched during the countdown.
    DisplayedPercent = ::TargetPercent();
    TargetPercent = DisplayedPercent;
    return;
  }

  if (DisplayedScore != Score) {
    // Moves a fixed step per update, whatever the frame time, then snaps once less than a step is
    // left: from 1000 towards 1050 it goes to 1020, then through 1040 straight to 1050. Without
    // the snap, it would swing around a Score that is no multiple of 20 away.
    DisplayedScore += DisplayedScore < Score ? kScoreStep : -kScoreStep;
    if (std::llabs(int64_t{Score} - DisplayedScore) < kScoreStep) DisplayedScore = Score;
  }

  TargetPercent = ::TargetPercent();

  // Counts up only. A target that fell below the shown value other than to 0 would otherwise
  // be counted past for ever, so the shown value drops to it.
  if (DisplayedPercent < TargetPercent)
    ++DisplayedPercent;
  else if (DisplayedPercent > TargetPercent)
    DisplayedPercent = TargetPercent;

  BlinkTimer.Advance(e);
  // The timer also runs while plenty of time is left, so the first toggle usually comes as soon as
  // the clock drops under the limit.
  if (BlinkTimer.Elapsed() > kBlinkHalfPeriod && TimeLeft < kBlinkBelow) {
    TimeHidden = !TimeHidden;
    BlinkTimer.Restart();
  }

  if (Lives == 1) {
    LivesAlpha += (LivesFading ? -1.0f : 1.0f) * static_cast<float>(e) / 5000;
    if (LivesAlpha > 1 || LivesAlpha < 0) LivesFading = !LivesFading;
  } else {
    LivesAlpha = 1;
  }

  const int32_t d = WinPercent - TargetPercent;
  // Near means at most 10 points short of the goal, or past it by up to half of what remains to
  // 100. With WinPercent 75 that is 65 to 87.
  const bool near = (d >= 0 && d <= 10) ||
                    (d < 0 && -d <= static_cast<float>(100 - WinPercent) / 2);
  if (near && !GameOverShown && GameRunning) {
    BandAlpha -= static_cast<float>(e) / 10000;
    if (BandAlpha < 0) BandAlpha = 0.2f;
  } else {
    BandAlpha = 0.2f;
  }
}

void TInfoWin::Draw() {
  DrawStaticPart();
  DrawRest();
}

TStaticShare TInfoWin::StaticShare(TLayerKey& key) const {
  // The key takes in what DrawStaticPart draws from, the panel's colour and the plates, so the two
  // methods must change together.
  key.Add(Colour);
  for (const auto& image : PanelImages) image->AddKey(key);
  TStaticShare share{TLayerPart::Part};
  share.restArea = {-kFar, -kFar, kFieldWorld.left, kFar};
  return share;
}

void TInfoWin::DrawStaticPart() {
  TGENBase2DSceneObject::Draw();
  for (const auto& image : PanelImages) image->Draw();
}

void TInfoWin::DrawRest() {
  if (PanelFont) {
    DrawValues();
    if (!GameOverShown && TargetPercent >= WinPercent && DisplayedScore < Score) {
      DrawScaledText(PanelFont, "TIME BONUS", -630, 425, 0.35f, 0.4f);
    } else if (GameOverShown) {
      text_ = "PLACE : ";
      AppendInt(text_, PlaceInTop);
      DrawScaledText(PanelFont, text_, -600, 420, 0.35f, 0.4f);
    }
    // This scope closes with the if block, so the images and the bar below are drawn without the
    // text scale.
    TTransformScope headings;
    Scale(0.4f, 0.45f);
    PanelFont->Color = kWhite;
    PanelFont->DrawText("* POINTS *", -542, 486, 0);
    PanelFont->DrawText("* ROUND *", -538, 320, 0);
    PanelFont->DrawText("* LIVES *", -528, 154, 0);
    PanelFont->DrawText("* TIME *", -524, -13, 0);
    PanelFont->DrawText("* FILLED *", -538, -180, 0);
  }
  LifeImage.Draw();
  RoundBarImage.Draw();
  DrawFillBar();
}

void TInfoWin::DrawValues() {
  FontObj& font = *PanelFont;
  TTransformScope scaled;
  Scale(0.5f, 0.6f);

  text_.clear();
  AppendInt(text_, DisplayedScore);
  font.Color = kWhite;
  if (GameRunning && DisplayedScore < Score) font.Color = ScoreUpColour;
  if (GameRunning && DisplayedScore > Score) font.Color = ScoreDownColour;
  font.DrawText(text_, AlignedX(text_, 10), 320, 0);

  text_.clear();
  AppendInt(text_, RoundNo);
  font.Color = kWhite;
  font.DrawText(text_, AlignedX(text_, 9), 195, 0);

  text_.clear();
  AppendInt(text_, Lives);
  font.Color = kWhite;
  if (Lives == 1 && GameRunning) {
    font.Color = ScoreDownColour;
    font.Color.w = LivesAlpha;
  }
  font.DrawText(text_, -385, 70, 0);

  if (!TimeHidden || GameOverShown) {
    FormatClock(text_, TimeLeft);
    font.Color = !GetReady && GameRunning && TimeLeft < kBlinkBelow ? ScoreDownColour : kWhite;
    font.DrawText(text_, -412, -55, 0);
  }

  text_.clear();
  AppendInt(text_, DisplayedPercent);
  text_ += '%';
  const bool counting = TargetPercent > DisplayedPercent || TargetPercent >= WinPercent;
  font.Color = counting ? ScoreUpColour : kWhite;
  font.DrawText(text_, AlignedX(text_, 9), -180, 0);

  text_.clear();
  AppendInt(text_, WinPercent);
  text_ += "% FOR WIN";
  // DrawScaledText scales inside the scope already open here, so the factors multiply to 0.225 and
  // 0.312.
  DrawScaledText(&font, text_, -940, -455, 0.45f, 0.52f);
}

void TInfoWin::DrawFillBar() const {
  const float shown = static_cast<float>(DisplayedPercent);
  const float win = static_cast<float>(WinPercent);
  // The full bar is 17.4 units wide around x 0, so 50 % ends at 0 and 100 % at 8.7. The mark's
  // right edge uses 0.176, so its width grows with the goal: at 75 it runs from 4.35 to 4.5.
  const float barEnd = -8.7f + 0.174f * shown;
  const float markLeft = -8.7f + 0.174f * win, markRight = -8.7f + 0.176f * win;
  TTransformScope panel;
  BindTexture(FillTexture);
  Translate(-38, -27);
  Scale(static_cast<float>(AspectFactor), 1);
  SetColour(1, 1, 1, 1);
  {
    TQuadBatch quads;
    quads.Rect(-8.7f, 0.3f, barEnd, -0.3f);
    quads.Rect(markRight, 0.7f, markLeft, -3);  // the win mark, drawn right to left
  }
  SetColour(1, 1, 1, BandAlpha);
  DrawTexturedRect(-8, -1.5f, markRight, -3);
  SetColour(1, 1, 1, 1);
}
