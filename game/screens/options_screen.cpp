#include "options_screen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game_options.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genSounds.h"
#include "genTextures.h"
#include "genWindow.h"
#include "menu_common.h"

TGEN2DScene* OptionsScene = nullptr;

namespace {
TScreen screen(OptionsScene);

constexpr float kSliderLeft = -8.5f;
constexpr float kSliderLength = 13.0f;

// The bar's left end is 0, its right end 100; beyond them, still inside the area, it clamps.
uint8_t SliderVolume(float x) {
  return static_cast<uint8_t>(
      std::clamp(RoundEven((x - kSliderLeft) * 100.0 / kSliderLength), 0, 100));
}

// One Left or Right press moves a slider by a twentieth of its length.
uint8_t SteppedVolume(uint8_t volume, int dir) {
  return static_cast<uint8_t>(std::clamp(volume + 5 * dir, 0, 100));
}

enum Item { kAutochange, kShowPoints, kSoundSlider, kMusicSlider, kBack };

// The switches with their check boxes and the sliders in their frames, each frame fading with
// its slider's text fade.
class TOptionsMenu : public TMenuScreen {
 public:
  explicit TOptionsMenu(std::vector<TStaticImage*> bars);

 private:
  void DrawBody() override;
  void UpdateFades(uint32_t dt) override;
  void DrawCheckBox(bool on, float bottom, float alpha);
  void KeepChangedOptions();

  TGLName checked_ = GetTexture("cbc");
  TGLName unchecked_ = GetTexture("cbuc");
  TGLName sliderFill_ = GetTexture("ffill");
  std::unique_ptr<TStaticImage> soundFrame_;
  std::unique_ptr<TStaticImage> musicFrame_;
  // The options as last written, where they are written as they change.
  int keptSound_ = GENSoundsVolume, keptMusic_ = GENMusicVolume;
  bool keptPopups_ = ShowPopups, keptAutoContinue_ = AutoContinue;
};

// bars: the back bar first, then the three heading bars.
TOptionsMenu::TOptionsMenu(std::vector<TStaticImage*> bars)
    : TMenuScreen("OPTIONS", std::move(bars)) {
  const float frameWidth = 18.0f * static_cast<float>(AspectFactor);
  soundFrame_ = std::make_unique<TStaticImage>(GetTexture("fround"), -2, 2, frameWidth, 1.40625f);
  musicFrame_ =
      std::make_unique<TStaticImage>(GetTexture("fround"), -2, -7.4f, frameWidth, 1.40625f);

  items_.resize(5);
  TMenuItem& autochange = items_[kAutochange];
  autochange.text = "AUTOCHANGE    PICTURES";
  autochange.penX = -110;
  autochange.penY = 170;
  autochange.scaleX = 0.3f;
  autochange.scaleY = 0.4f;
  autochange.hit = {-9, 21, 12, 14};
  autochange.fade = TTextFade::Blink;
  autochange.click = [] { AutoContinue = !AutoContinue; };

  TMenuItem& showPoints = items_[kShowPoints];
  showPoints.text = "SHOW    EARNED    POINTS";
  showPoints.penX = -110;
  showPoints.penY = 132;
  showPoints.scaleX = 0.3f;
  showPoints.scaleY = 0.405f;
  showPoints.hit = {-9, 21, 9, 11};
  showPoints.fade = TTextFade::Blink;
  showPoints.click = [] { ShowPopups = !ShowPopups; };

  TMenuItem& sound = items_[kSoundSlider];
  sound.hit = {-9, 5, 1, 3};
  sound.fade = TTextFade::Blink;
  sound.drag = [] { GENSoundsVolume = SliderVolume(CursorX); };
  sound.release = [] { PlaySound("dstart", false); };  // the player hears the new volume
  sound.adjust = [](int dir) {
    GENSoundsVolume = SteppedVolume(GENSoundsVolume, dir);
    PlaySound("dstart", false);
  };

  TMenuItem& music = items_[kMusicSlider];
  music.hit = {-9, 5, -8.4f, -6.4f};
  music.fade = TTextFade::Blink;
  music.drag = [] {
    GENMusicVolume = SliderVolume(CursorX);
    ApplyMusicVolume();
  };
  music.adjust = [](int dir) {
    GENMusicVolume = SteppedVolume(GENMusicVolume, dir);
    ApplyMusicVolume();
  };

  TMenuItem& back = items_[kBack];
  back.text = "-BACK";
  back.penX = -85;
  back.penY = -99;
  back.hit = {-13, 35, -17, -13};
  back.bar = bars_[0];
  back.click = [] { GoBack(OptionsScene); };
}

void TOptionsMenu::DrawCheckBox(bool on, float bottom, float alpha) {
  const TGLName texture = on ? checked_ : unchecked_;
  if (texture == 0) return;
  BindTexture(texture);
  SetColour(1, 1, 1, alpha);
  TTransformScope square;
  Scale(static_cast<float>(AspectFactor), 1);  // square on screen
  DrawTexturedRect(-12, bottom + 2, -10, bottom);
}

void TOptionsMenu::DrawBody() {
  const TVector4 dim = Vector4(1, 1, 1, 0.6f);
  DrawMenuText(headingFont_, "GAME OPTIONS", -100, 148, 0.35f, 0.605f, dim);
  DrawMenuText(headingFont_, "SOUND VOLUME", -100, 58, 0.35f, 0.605f, dim);
  DrawMenuText(headingFont_, "MUSIC VOLUME", -100, -19, 0.35f, 0.605f, dim);
  DrawCheckBox(AutoContinue, 12, items_[kAutochange].alpha);
  DrawMenuItem(items_[kAutochange], headingFont_);
  DrawCheckBox(ShowPopups, 9, items_[kShowPoints].alpha);
  DrawMenuItem(items_[kShowPoints], headingFont_);

  soundFrame_->Draw();
  musicFrame_->Draw();
  if (sliderFill_ != 0) {
    // While the keys move the highlight a slider at rest dims with its frame. A bar behind the
    // one lit would blur where its fill ends.
    const bool keys = !MouseHasHighlight();
    const float perPoint = kSliderLength / 100.0f;
    BindTexture(sliderFill_);
    SetColour(1, 1, 1, keys ? items_[kSoundSlider].alpha : 1);
    DrawTexturedRect(kSliderLeft, 2.4f, kSliderLeft + GENSoundsVolume * perPoint, 1.6f);
    SetColour(1, 1, 1, keys ? items_[kMusicSlider].alpha : 1);
    DrawTexturedRect(kSliderLeft, -7.0f, kSliderLeft + GENMusicVolume * perPoint, -7.8f);
  }
  DrawMenuItem(items_[kBack], headingFont_);
}

// A browser page may be closed at any moment with no exit after it: there a changed option
// is written once it is settled (not while a slider is being dragged).
void TOptionsMenu::KeepChangedOptions() {
  if (ShutDownFollows() || MouseButtons[0]) return;
  if (keptSound_ == GENSoundsVolume && keptMusic_ == GENMusicVolume &&
      keptPopups_ == ShowPopups && keptAutoContinue_ == AutoContinue)
    return;
  keptSound_ = GENSoundsVolume;
  keptMusic_ = GENMusicVolume;
  keptPopups_ = ShowPopups;
  keptAutoContinue_ = AutoContinue;
  KeepGameOptions();
}

void TOptionsMenu::UpdateFades(uint32_t dt) {
  KeepChangedOptions();
  TMenuScreen::UpdateFades(dt);
  soundFrame_->Colour.w = items_[kSoundSlider].alpha;
  musicFrame_->Colour.w = items_[kMusicSlider].alpha;
}
}  // namespace

void BuildOptionsScene() {
  screen.Begin();
  screen.AddBackdrop();
  screen.AddTitleDecor();
  std::vector<TStaticImage*> bars;
  bars.push_back(screen.AddImage("h1", 10, -15, 40, BarHeight(), 0.3f));
  for (float y : {17.0f, 6.0f, -3.25f}) {
    TStaticImage* bar = screen.AddImage("h1", 10, y, 40, BarHeight());
    bar->Colour = Vector4(0.7f, 0.7f, 0.6f, 0.2f);
    bars.push_back(bar);
  }
  TOptionsMenu* menu = screen.Add<TOptionsMenu>(std::move(bars));
  menu->particles = screen.AddParticles();
}

void ReleaseOptionsScene() { screen.Release(); }
