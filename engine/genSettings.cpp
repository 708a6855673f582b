/*
 * Turns lines of config text into typed records in one vector, answers lookups by name from it,
 * and folds the records back into the text on saving. Loading runs each line through ParseLine and
 * SetSetting; saving reads the file again and swaps in store values line by line, so the text
 * itself is never kept in memory. GENSettings is a separate copy taken from the store by
 * LoadEngineSettings, so a later SetSetting does not reach it.
 */
#include "genSettings.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "genUtils.h"
#include "plat_system.h"

TGENSettings GENSettings{};

namespace {
// Store order is insertion order; a vector keeps it and is all the list ever needed here.
std::vector<TSData> store;

// The pointer aims into the vector, so it holds only until the store next grows or is cleared.
// Null means no such key.
TSData* Find(const std::string& name) {
  const std::string key = UpperCaseAscii(name);
  for (TSData& r : store)
    if (UpperCaseAscii(r.name) == key) return &r;
  return nullptr;
}

std::string CantOpen(const std::string& path) { return "can't open" + path + " config file"; }

std::string ValueText(const TSData& r) {
  switch (r.kind) {
    case TSKind::String: return "\"" + r.textValue + "\"";
    case TSKind::Float: return FloatSettingText(r.floatValue);
    case TSKind::Int: break;
  }
  return IntToStr(r.intValue);
}

// Binary mode leaves line ends untranslated on every platform, so the '\r' of a CRLF file is
// dropped by hand. Lines are added to whatever the vector already holds.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(FilePath(path), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// One stripped line into a record, or false when the line is skipped.
bool ParseLine(std::string line, TSData& rec) {
  TrimWhite(line);
  if (line.empty() || line.compare(0, 2, "//") == 0) return false;
  NormalizeSpaces(line);
  const size_t sp = line.find(' ');
  // A line of one word gets an empty key and the word becomes its value; SaveConfig passes over
  // such a nameless record when it appends.
  const std::string key = sp == std::string::npos ? std::string() : line.substr(0, sp);
  const std::string rest = sp == std::string::npos ? line : line.substr(sp + 1);
  Log("**** Loading setting " + key);

  std::string value;
  if (!rest.empty() && rest[0] == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string::npos) {
      LogError(TErrorCode::Settings, "error define setting " + key);
      return false;
    }
    // The closing quote is kept so that the first character still marks a string below, where both
    // quotes come off: "ab" with its quotes is 4 long, and substr(1, 2) gives ab.
    value = rest.substr(0, close + 1);
  } else {
    // An unquoted value ends at the first space, so "key 5 6" stores 5.
    value = rest.substr(0, rest.find(' '));
  }
  if (value.empty()) return false;

  rec = TSData{};
  rec.name = key;
  if (value[0] == '"') {
    rec.kind = TSKind::String;
    rec.textValue = value.substr(1, value.size() - 2);
  } else if (IsIntegerText(value)) {
    if (value[0] == '+') value.erase(0, 1);
    rec.intValue = ParseInt(value);
    rec.floatValue = static_cast<float>(rec.intValue);
    // Only the low byte counts: 256 is 0x100 and reads as false, 257 as true.
    rec.boolValue = (rec.intValue & 0xFF) != 0;
  } else if (IsFloatText(value)) {
    rec.kind = TSKind::Float;
    rec.floatValue = ParseFloat(value);
  } else {
    LogError(TErrorCode::Settings, "Unknown setting type " + key);
  }
  return true;
}
}  // namespace

// The default serves only a missing key. A record of another kind still answers, with the field it
// left at zero: a Float record gives 0 here and false from GetBoolSetting.
int32_t GetIntSetting(const std::string& name, int32_t def) {
  const TSData* r = Find(name);
  return r ? r->intValue : def;
}

bool GetBoolSetting(const std::string& name, bool def) {
  const TSData* r = Find(name);
  return r ? r->boolValue : def;
}

std::string GetStringSetting(const std::string& name, const std::string& def) {
  const TSData* r = Find(name);
  return r ? r->textValue : def;
}

void SetSetting(const TSData& record) {
  if (TSData* r = Find(record.name))
    *r = record;
  else
    store.push_back(record);
}

TSData IntSetting(const std::string& name, int32_t value) {
  TSData r;
  r.name = name;
  r.intValue = value;
  r.floatValue = static_cast<float>(value);
  r.boolValue = (value & 0xFF) != 0;
  return r;
}

std::string FloatSettingText(float v) {
  char buf[64];
  // Six decimals, then trimmed: 0.5 prints as 0.500000 and ends as 0.5, while 2 ends as 2.0. The
  // longest finite float needs 47 characters, so the buffer holds it.
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
  std::string s = buf;
  // Drop trailing zeros but keep one digit after the point.
  while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

void LoadConfig(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    LogError(TErrorCode::Settings, CantOpen(path));
    return;
  }
  Log("Begin trace config file: " + path);
  for (const std::string& line : lines) {
    TSData rec;
    if (ParseLine(line, rec)) SetSetting(rec);
  }
}

// The file must already be readable, since its lines are the frame for the merge; otherwise
// nothing is written.
void SaveConfig(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    LogError(TErrorCode::Settings, CantOpen(path));
    return;
  }
  Log("Begin save settings strings... : " + path);

  std::vector<bool> written(store.size(), false);
  std::string out;
  for (const std::string& line : lines) {
    std::string t = line;
    TrimWhite(t);
    TSData* r = nullptr;
    std::string key;
    if (!t.empty() && t.compare(0, 2, "//") != 0) {
      NormalizeSpaces(t);
      // A line of one word has no key and carries no value: it stays as the player wrote it.
      const size_t sp = t.find(' ');
      if (sp != std::string::npos) {
        key = t.substr(0, sp);
        r = Find(key);
      }
    }
    if (r) {
      // The key keeps the file's spelling, while the value comes from the store; anything after
      // the old value on the line is dropped.
      out += key + " " + ValueText(*r);
      // The record's distance from the start of the vector is its index, which keeps the loop
      // below from appending it again.
      written[static_cast<size_t>(r - store.data())] = true;
    } else {
      out += line;
    }
    out += "\r\n";
  }
  for (size_t i = 0; i < store.size(); ++i)
    if (!written[i] && !store[i].name.empty())
      out += "//\r\n" + store[i].name + " " + ValueText(store[i]) + "\r\n";

  if (!WriteFileAtomic(path, out)) LogError(TErrorCode::Settings, CantOpen(path));
}

void LoadEngineSettings() {
  Log("Loading engine settings...");
  TGENSettings& s = GENSettings;
  s.genTitle = GetStringSetting("genTitle", "Vortiq Arena");
  s.genFullScreen = GetBoolSetting("genFullScreen", false);
  s.cgBitsPerPixel = static_cast<uint8_t>(GetIntSetting("cgBitsPerPixel", 32));
  s.genWindowWidth = static_cast<uint16_t>(GetIntSetting("genWindowWidth", 640));
  s.genWindowHeight = static_cast<uint16_t>(GetIntSetting("genWindowHeight", 480));
  s.genUseDesktopSettings = GetBoolSetting("genUseDesktopSettings", false);
  s.genWindowPosX = GetIntSetting("genWindowPosX", 0);
  s.genWindowPosY = GetIntSetting("genWindowPosY", 0);
  s.genCenterWindow = GetBoolSetting("genCenterWindow", true);
  s.cgZDepth = static_cast<uint8_t>(GetIntSetting("cgZDepth", 24));
  s.devMouse = GetBoolSetting("devMouse", true);
  s.devKeyboard = GetBoolSetting("devKeyboard", true);
  s.modChangeResolution = GetStringSetting("modChangeResolution", "modules\\crmodule.dll");
  s.cg2DRight = GetIntSetting("cg2DRight", 100);
  s.cg2DTop = GetIntSetting("cg2DTop", 100);
  s.cgCenterXY = GetBoolSetting("cgCenterXY", true);
}

void ClearSettings() { store.clear(); }

void SettingsStartup() {
  ClearSettings();
  LoadConfig(UserFiles.settings);
  LoadEngineSettings();
}

// Saving must come before clearing: with an empty store no line would match and the file would
// keep its old values.
void SettingsShutdown() {
  SaveConfig(UserFiles.settings);
  ClearSettings();
}
