// How the game's own screens look at the default 640 x 480 client size, for tests that watch
// the real program: where the world's points fall on the client area, where the menu items
// are, and a TLook for each screen.
#pragma once

#include "screen_shot.h"

// Client pixels of a world point (x and y from -50 to 50, y up).
inline int PixelX(float worldX) { return static_cast<int>((worldX + 50) / 100 * 640 + 0.5f); }
inline int PixelY(float worldY) { return static_cast<int>((50 - worldY) / 100 * 480 + 0.5f); }

// Menu item centres in world units, from the screens' hit rectangles.
constexpr float kMenuX = 10;
constexpr float kNewGameY = 15.25f, kHighScoresY = 10.75f, kOptionsY = 6.25f, kTutorialY = 1.75f,
                kCreditsY = -3, kExitY = -8;
constexpr float kYesY = 10.75f;     // the exit question's YES, where HIGH SCORES is otherwise
constexpr float kBackY = -15;       // -BACK of the high-score and options screens
constexpr float kNormalY = 10.75f;  // NORMAL on the difficulty screen
// The pause menu's BACK TO MENU and EXIT GAME, and YES of either of its questions.
constexpr float kPauseBackX = 9.75f, kPauseBackY = -1.25f;
constexpr float kPauseExitX = 10, kPauseExitY = -3.4f;
constexpr float kPauseYesX = 6.75f, kPauseYesY = 1.5f;

// Probes, measured on the game's own screens.
constexpr double kText = 0.1;   // a line of text covers at least this share of its box
constexpr double kNone = 0.01;  // nothing drawn there

// The menu screens' titles share one pen position and differ in length.
inline TSpan Title(int last) { return {"title", {240, 126, 280, 18}, 204, 258, last}; }
// The tutorial's grey page heading, centred per page.
inline TSpan PageHeading(int first, int last) {
  return {"page heading", {0, 109, 640, 14}, 77, first, last};
}
// The main menu's TUTORIAL row: empty on the difficulty screen and in the exit question.
constexpr TRect kTutorialRow{278, 226, 90, 14};
// The information panel's top header: only the game screen draws anything there.
constexpr TProbe kPanelHeader{"panel header", {20, 30, 120, 12}, 90, 0.3, 1};
// The bright core of the field's left border, drawn only while play runs.
constexpr TRect kFieldBorder{159, 300, 1, 100};
constexpr TProbe kFieldShown{"field border", kFieldBorder, 90, 0.9, 1};
constexpr TProbe kFieldHidden{"field border", kFieldBorder, 90, 0, 0.5};
// Pause menu rows: "EXIT GAME" of the menu, and the tail of "BACK TO MAIN MENU?".
constexpr TRect kPauseExitRow{348, 252, 70, 9};
constexpr TRect kBackQuestionTail{440, 211, 16, 8};
// The high-score tabs: the current one is drawn at full white, the others at 0.7.
constexpr TRect kEasyTab{272, 155, 35, 10};
constexpr TRect kNormalTab{322, 155, 58, 10};
// The options screen's autochange check box (its tick lights about a quarter of it, the empty
// box's frame a pixel or two), and the sound bar either side of its end at volume 40 (pixel
// 298.9).
constexpr TRect kAutochangeBox{263, 174, 8, 8};
constexpr TRect kSoundBarBelow40{294, 228, 5, 3};
constexpr TRect kSoundBarAbove40{300, 228, 5, 3};
// The points in the information panel.
constexpr TRect kPoints{40, 55, 80, 18};

// Where a w x h window or page shows the scene: the largest 4:3 rectangle in it, centred.
inline TRect Letterbox(int w, int h) {
  if (w * 3 > h * 4) {
    const int vw = (h * 4 + 1) / 3;
    return {(w - vw) / 2, 0, vw, h};
  }
  const int vh = (w * 3 + 2) / 4;
  return {0, (h - vh) / 2, w, vh};
}

inline const TLook kMainMenu{
    "main menu", {Title(379)}, {{"TUTORIAL row", kTutorialRow, 90, kText, 1}}};
// The main menu's rows of text, NEW GAME (0) to EXIT (5), about 21.6 pixels apart.
inline TRect MainMenuRow(int row) { return {278, 161 + (216 * row + 5) / 10, 90, 14}; }
// The main menu with one row highlighted: its text at full white, where resting rows stay
// under half brightness.
inline TLook MainMenuHighlight(int row) {
  static const char* const kNames[] = {
      "main menu, NEW GAME highlighted", "main menu, HIGH SCORES highlighted",
      "main menu, OPTIONS highlighted",  "main menu, TUTORIAL highlighted",
      "main menu, CREDITS highlighted",  "main menu, EXIT highlighted"};
  return {kNames[row], {Title(379)}, {{"highlighted row", MainMenuRow(row), 200, 0.08, 1}}};
}
// The main menu of a start with a saved game: CONTINUE on top pushes EXIT onto a seventh row.
inline const TProbe kSeventhRowText{"seventh row", MainMenuRow(6), 90, kText, 1};
inline const TLook kMainMenuWithContinue{
    "main menu with CONTINUE",
    {Title(379)},
    {{"CONTINUE row", MainMenuRow(0), 90, kText, 1}, kSeventhRowText}};
// CONTINUE at full white, as the first Down leaves it.
inline const TLook kContinueHighlighted{
    "main menu, CONTINUE highlighted",
    {Title(379)},
    {{"CONTINUE row", MainMenuRow(0), 200, 0.08, 1}, kSeventhRowText}};
inline const TLook kExitQuestion{
    "exit question", {Title(369)}, {{"TUTORIAL row", kTutorialRow, 90, 0, kNone}}};
inline const TLook kHighScoresEasy{"high scores, EASY tab",
                                   {Title(400)},
                                   {{"EASY tab", kEasyTab, 215, kText, 1},
                                    {"NORMAL tab", kNormalTab, 215, 0, kNone},
                                    {"first table row", {270, 170, 60, 10}, 90, kText, 1}}};
inline const TLook kHighScoresNormal{
    "high scores, NORMAL tab",
    {Title(400)},
    {{"EASY tab", kEasyTab, 215, 0, kNone}, {"NORMAL tab", kNormalTab, 215, kText, 1}}};
inline const TLook kOptions{"options, autochange on",
                            {Title(352)},
                            {{"autochange box", kAutochangeBox, 153, kText, 1},
                             {"sound bar", {266, 228, 80, 3}, 120, 0.95, 1}}};
inline const TLook kOptionsChanged{"options, autochange off, sound at 40",
                                   {Title(352)},
                                   {{"autochange box", kAutochangeBox, 153, 0, 0.08},
                                    {"sound bar below 40", kSoundBarBelow40, 120, 1, 1},
                                    {"sound bar above 40", kSoundBarAbove40, 120, 0, 0}}};
inline const TLook kCredits{
    "credits", {Title(347)}, {{"names block", {390, 177, 110, 8}, 90, kText, 1}}};
inline const TLook kDifficulty{"difficulty",
                               {Title(383)},
                               {{"TUTORIAL row", kTutorialRow, 90, 0, kNone},
                                {"-BACK row", {278, 248, 50, 12}, 90, kText, 1}}};
// "VORTIQ  ARENA" over the tutorial: the other screens leave that strip black.
constexpr TProbe kTutorialTitle{"tutorial title", {193, 38, 170, 14}, 90, kText, 1};
// Pages 2 and 6 share their heading, CONTROLS; only page 2 has a picture left of its text.
constexpr TRect kTutorialPictureLeft{110, 150, 80, 120};
constexpr TRect kTutorialTextLeft{205, 145, 250, 180};
inline const TLook kTutorialPages[6] = {
    {"tutorial page 1", {PageHeading(255, 362)}, {kTutorialTitle}},
    {"tutorial page 2",
     {PageHeading(270, 341)},
     {kTutorialTitle, {"picture", kTutorialPictureLeft, 90, 0.05, 1}}},
    {"tutorial page 3", {PageHeading(182, 459)}, {kTutorialTitle}},
    {"tutorial page 4", {PageHeading(204, 407)}, {kTutorialTitle}},
    {"tutorial page 5", {PageHeading(249, 365)}, {kTutorialTitle}},
    {"tutorial page 6, the controls",
     {PageHeading(270, 341)},
     {kTutorialTitle,
      {"no picture", kTutorialPictureLeft, 90, 0, kNone},
      {"text from the left", kTutorialTextLeft, 90, 0.12, 1}}},
};
inline const TLook kCountdown{"countdown",
                              {},
                              {kPanelHeader,
                               kFieldHidden,
                               {"GET READY line", {282, 197, 180, 16}, 90, kText, 1},
                               {"pause menu's EXIT GAME row", kPauseExitRow, 90, 0, kNone}}};
inline const TLook kPlaying{"play", {}, {kPanelHeader, kFieldShown}};
inline const TLook kPauseMenu{"pause menu",
                              {},
                              {kPanelHeader,
                               kFieldHidden,
                               {"EXIT GAME row", kPauseExitRow, 90, kText, 1},
                               {"question line", kBackQuestionTail, 90, 0, kNone}}};
inline const TLook kBackQuestion{"back-to-menu question",
                                 {},
                                 {kPanelHeader,
                                  kFieldHidden,
                                  {"EXIT GAME row", kPauseExitRow, 90, 0, kNone},
                                  {"question line", kBackQuestionTail, 90, kText, 1}}};
