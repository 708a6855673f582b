// game_infopanel: TInfoWin, the column left of the playing field. It shows the score (counting
// towards Score 20 points per update), the round, the lives (pulsing red at one life), the
// clock (red and blinking under 10 s), the revealed share with the share needed to win, a fill
// bar with the win marker and a band that pulses when the target is near, and the captions
// "TIME BONUS" (a won round's bonus still counting) and "PLACE : " (after the game).
//
// The panel also computes TargetPercent, the revealed share the round clock and the win test
// go by. It takes no input. The round flow writes DisplayedScore and TimeHidden at every round
// start. While the countdown runs the panel shows the game about to start (or go on) as it
// is: its score and share at once, without counting.
//
// Update never calls GL and reads no clock; Draw never changes game state. Every text is built
// into a string kept between frames, so a frame allocates nothing once they have grown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Math3D.h"
#include "gen2DScene.h"
#include "genGeneralObjects.h"

class FontObj;

// ---- Text of the game screen, shared by the panel and the overlays ----
// The colour a font is set back to after coloured text.
constexpr TVector4 DefaultTextColor{1, 1, 1, 1};
// Draws text in `colour` with the pen at (x, y) under push / scale (sx, sy, 1) / pop, then sets
// the font's colour back to DefaultTextColor. Nothing without a font. Allocates nothing.
void DrawScaledText(FontObj* font, std::string_view text, float x, float y, float sx, float sy,
                    const TVector4& colour = DefaultTextColor);
// Appends v in decimal (minus sign, no leading zeros); no allocation once s has room.
void AppendInt(std::string& s, int64_t v);
// Replaces s with the clock text for `ticks`: minutes, ":", two-digit seconds ("2:05",
// "0:09"). A clock that has run below zero reads "0:00".
void FormatClock(std::string& s, int64_t ticks);

// The panel's own blink timer. It measures the time the panel is handed with each update
// (the main loop's frame time), so a test drives it with the dt it passes.
class TBlinkTimer {
 public:
  void Restart() { elapsed_ = 0; }
  void Advance(uint32_t dt) { elapsed_ += dt; }
  int64_t Elapsed() const { return elapsed_; }

 private:
  int64_t elapsed_ = 0;
};

class TInfoWin : public TGENBase2DSceneObject {
 public:
  TInfoWin();  // looks up `machines`, `mbody`, `mbg`, `life_img`, `fround`, `ffill`
  void Draw() override;  // DrawStaticPart, then DrawRest
  // The plates stay the same; everything else of the panel stays left of the field.
  TStaticShare StaticShare(TLayerKey& key) const override;
  void DrawStaticPart() override;
  void DrawRest() override;
  // In order: countdown hold; score count; TargetPercent; percent count; time blink; lives
  // blink; win band.
  void Update(uint32_t e) override;

  std::vector<std::unique_ptr<TStaticImage>> PanelImages;  // body, then the five bars
  FontObj* PanelFont = nullptr;
  int32_t DisplayedScore = 0;
  TVector4 ScoreUpColour{0, 1, 0, 1};
  TVector4 ScoreDownColour{1, 0, 0, 1};
  float LivesAlpha = 1;
  bool LivesFading = true;
  bool TimeHidden = false;  // the clock is in the hidden half of its blink
  TBlinkTimer BlinkTimer;
  TStaticImage LifeImage;
  TStaticImage RoundBarImage;
  TGLName FillTexture = 0;
  int32_t DisplayedPercent = 0;  // counts up towards TargetPercent, one per update
  int32_t TargetPercent = 0;
  float BandAlpha = 0.2f;

 private:
  void DrawValues();
  void DrawFillBar() const;
  // Texts of the current frame, kept so their storage is reused.
  std::string text_;
};
