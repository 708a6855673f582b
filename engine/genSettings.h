// genSettings: the one in-memory settings store, filled from data/default.cfg at start-up and
// merged back into that file at exit (comments, unknown lines and order survive; lines holding
// a stored key are rewritten in normal form; new keys are appended after a "//" line).
// Keys compare ignoring ASCII case; the first record in store order wins. Main thread only.
// Failures write banner 1 and leave defaults in place.
#pragma once

#include <cstdint>
#include <string>

enum class TSKind : uint8_t { Int, Float, String };

struct TSData {
  std::string name;
  TSKind kind = TSKind::Int;
  int32_t intValue = 0;
  float floatValue = 0;
  bool boolValue = false;  // low 8 bits of an integer are not all zero
  std::string textValue;
};

// Engine settings record, filled once by LoadEngineSettings and never written back.
struct TGENSettings {
  std::string genTitle;
  bool genFullScreen;
  uint8_t cgBitsPerPixel;
  uint16_t genWindowWidth;
  uint16_t genWindowHeight;
  bool genUseDesktopSettings;
  int32_t genWindowPosX;
  int32_t genWindowPosY;
  bool genCenterWindow;
  uint8_t cgZDepth;
  bool devMouse;
  bool devKeyboard;
  std::string modChangeResolution;
  int32_t cg2DRight;
  int32_t cg2DTop;
  bool cgCenterXY;
};
extern TGENSettings GENSettings;

int32_t GetIntSetting(const std::string& name, int32_t def);
bool GetBoolSetting(const std::string& name, bool def);
std::string GetStringSetting(const std::string& name, const std::string& def);
// Replaces the record with the same name (name included, keeping its place) or appends it.
void SetSetting(const TSData& record);
TSData IntSetting(const std::string& name, int32_t value);  // a well-formed integer record

void LoadConfig(const std::string& path);
// Merge-writes the store into `path`. The new text goes to a temporary file beside it that is
// renamed over the old one, so an interrupted save never leaves a truncated file.
void SaveConfig(const std::string& path);
void LoadEngineSettings();

// Float values as written back: plain decimal text with exactly one point, no exponent.
std::string FloatSettingText(float v);

// Start-up: empty store, LoadConfig(UserFiles.settings), LoadEngineSettings.
// Shut-down: SaveConfig with the same path, then the store is emptied.
void SettingsStartup();
void SettingsShutdown();
void ClearSettings();
