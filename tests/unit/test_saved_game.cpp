// The saved game's file: what is written reads back to the last bit, and a file that is cut,
// damaged, foreign, from a newer version or holds values the game never writes is refused,
// then set aside at start-up without a game being offered.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "saved_game.h"
#include "saved_game_compare.h"
#include "genSaveQueue.h"
#include "genUtils.h"
#include "test_files.h"

namespace {

// A game as the field leaves it in the middle of round 3: walls, pieces in every phase, a
// dead ball not yet removed, a growing line, and floats that text would round.
TSavedGame SampleGame() {
  TSavedGame g;
  g.difficulty = 2;
  g.roundNo = 3;
  g.lives = 2;
  g.score = 4405;
  g.timeLeft = 612345;
  g.winPercent = 92;
  g.lineSpeed = 4;
  g.frozenPercent = -1;
  g.waitForClick = true;
  g.randSeed = 0xDEADBEEF;
  g.picture = "/home/player/Pictures/beach at dawn.jpg";
  g.walls = {{-10.5f, 44, -10.5f, -44}, {-35, 44, 35, 44}, {-35, -44, 35, -44},
             {-35, 44, -35, -44}, {35, 44, 35, -44}, {-10.5f, 3.25f, 35, 3.25f}};
  g.pieces = {{-35, 44, -10.5f, -44, false, false, true, true, 1.0f, 0.04f},
              {-10.5f, 44, 35, 3.25f, false, false, false, false, 0, 0.333333343f}};
  TSavedBall a;
  a.x = 12.3456789f;
  a.y = -0.1f;
  a.dirX = 0.6f;
  a.dirY = -0.8f;
  a.speed = 2.17f;
  a.cruiseSpeed = 1.1f;
  a.decel = -77;
  a.size = 7;
  a.angle = -1234.5f;
  a.spin = -1;
  a.glowScale = std::numeric_limits<float>::denorm_min();
  a.look = 4;
  TSavedBall b = a;
  b.x = -0.0f;
  b.dead = true;
  b.glowShrinking = false;
  b.look = 0;
  g.balls = {a, b};
  g.lines = {{true, false, true, false, 20.125f, -3.5f, 14.875f, 0, 7.25f, 0, -10.5f, 35}};
  return g;
}

// The text with its checksum made right again, as a hand-edited file would have it.
std::string Resealed(std::string text) {
  text.erase(text.rfind("crc32 "));
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : text) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", crc ^ 0xFFFFFFFFu);
  return text + "crc32 " + hex + "\n";
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string FloatHex(float v) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<uint32_t>(v));
  return hex;
}

}  // namespace

TEST(SavedGame, WhatIsWrittenReadsBackToTheLastBit) {
  const TSavedGame g = SampleGame();
  const std::string text = SavedGameText(g);
  TSavedGame back;
  std::string why;
  ASSERT_TRUE(ParseSavedGame(text, back, why)) << why << "\n" << text;
  ExpectSameGame(g, back);
  EXPECT_TRUE(std::signbit(back.balls[1].x)) << "-0 stays -0";
  EXPECT_EQ(SavedGameText(back), text);

  // A won round's state, with no walls, balls or growing line, reads back too.
  TSavedGame won;
  won.frozenPercent = 95;
  won.pieces = {{-35, 44, 35, -44, true, true, false, false, 1, 0}};
  won.picture = "data/images/default/05.jpg";
  ASSERT_TRUE(ParseSavedGame(SavedGameText(won), back, why)) << why;
  ExpectSameGame(won, back);
}

TEST(SavedGame, AFileCutAnywhereIsRefused) {
  const std::string text = SavedGameText(SampleGame());
  TSavedGame out;
  std::string why;
  for (size_t n = 0; n < text.size(); ++n)
    ASSERT_FALSE(ParseSavedGame(text.substr(0, n), out, why)) << "cut at " << n;
}

TEST(SavedGame, AnyChangedByteIsRefused) {
  const std::string text = SavedGameText(SampleGame());
  TSavedGame out;
  std::string why;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string damaged = text;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x04);
    ASSERT_FALSE(ParseSavedGame(damaged, out, why)) << "byte " << i;
  }
}

TEST(SavedGame, ForeignAndNewerFilesAreRefusedWithTheirReason) {
  const std::string good = SavedGameText(SampleGame());
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  } cases[] = {
      {"empty", "", "not a saved game"},
      {"a scores file", ScrambleText("EMPTY|EMPTY") + "\r\n", "not a saved game"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n", 8), "not a saved game"},
      {"newer version", Resealed(Replaced(good, "GAME 1\n", "GAME 2\n")), "newer version"},
      {"version 0", Resealed(Replaced(good, "GAME 1\n", "GAME 0\n")), "not a saved game"},
      {"no checksum", good.substr(0, good.rfind("crc32 ")), "cut short"},
      {"a checksum of nine digits", Replaced(good, "crc32 ", "crc32 0"), "cut short"},
  };
  for (const Case& c : cases) {
    TSavedGame out;
    std::string why;
    EXPECT_FALSE(ParseSavedGame(c.text, out, why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

// Files with a right checksum but values the game never writes: a hand-made or buggy file
// must not reach the field.
TEST(SavedGame, ValuesTheGameNeverWritesAreRefused) {
  const std::string good = SavedGameText(SampleGame());
  const std::string nan = FloatHex(std::numeric_limits<float>::quiet_NaN());
  const std::string inf = FloatHex(std::numeric_limits<float>::infinity());
  const std::string wallX = FloatHex(-10.5f);
  struct Case {
    const char* name;
    std::string from, to;
  } cases[] = {
      {"difficulty 4", "game 2 3 2", "game 4 3 2"},
      {"difficulty 0", "game 2 3 2", "game 0 3 2"},
      {"no lives", "game 2 3 2", "game 2 3 0"},
      {"round 256", "game 2 3 2", "game 2 256 2"},
      {"score beyond 32 bits", " 4405 ", " 2147483648 "},
      {"clock beyond a round", " 612345 ", " 1010001 "},
      {"a sign alone", " 4405 ", " - "},
      {"a number with a plus", " 4405 ", " +4405 "},
      {"a flag of 2", "game 2 3 2 4405 612345 92 40800000 -1 1", "game 2 3 2 4405 612345 92 40800000 -1 2"},
      {"NaN line speed", "40800000", nan},
      {"infinite ball speed", FloatHex(2.17f), inf},
      {"upper-case hex", wallX, "C1280000"},
      {"a short float", "40800000", "4080000"},
      {"a diagonal wall", "wall " + wallX + " 42300000 " + wallX,
       "wall " + wallX + " 42300000 " + FloatHex(-10)},
      {"a wall outside the field", "wall " + wallX, "wall " + FloatHex(-36)},
      {"an empty piece", "piece c20c0000 42300000 c1280000", "piece c1280000 42300000 c1280000"},
      {"ball look 5", " 1 0 4\n", " 1 0 5\n"},
      {"an extra field", "crc32", "x\ncrc32"},
      {"an unknown line", "picture ", "sound x\npicture "},
      {"no picture line", "picture /home/player/Pictures/beach at dawn.jpg\n", ""},
      {"two growing lines", "\ncrc32", "\nline 1 0 1 0 41a10000 c0600000 416e0000 00000000 40e80000 "
                                       "00000000 c1280000 420c0000\ncrc32"},
      {"a blank line", "\nwall", "\n\nwall"},
      {"walls after balls", "\nball", "\nwall c20c0000 42300000 420c0000 42300000\nball"},
  };
  for (const Case& c : cases) {
    const std::string text = Resealed(Replaced(good, c.from, c.to));
    TSavedGame out;
    std::string why;
    EXPECT_FALSE(ParseSavedGame(text, out, why)) << c.name;
  }
  // The mutations above change only what they name: the sealed original still reads.
  TSavedGame out;
  std::string why;
  EXPECT_TRUE(ParseSavedGame(Resealed(good), out, why)) << why;
}

TEST(SavedGame, TooManyObjectsAreRefusedBeforeTheyAreBuilt) {
  TSavedGame g = SampleGame();
  g.balls.assign(65, g.balls[0]);
  TSavedGame out;
  std::string why;
  EXPECT_FALSE(ParseSavedGame(SavedGameText(g), out, why));
  EXPECT_NE(why.find("too many balls"), std::string::npos) << why;
  g.balls.resize(64);
  EXPECT_TRUE(ParseSavedGame(SavedGameText(g), out, why)) << why;
}

// The file beside the top-10 file: offered when good, set aside when not, removed when the
// game is dropped; a read-only one is left alone.
class SavedGameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = UserFiles;
    UserFiles.scores = dir_.path() + "top10.dat";
    path_ = dir_.path() + "resume.dat";
  }
  void TearDown() override {
    FlushSavedGame();
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec_);
    DropSavedGame();
    FlushSavedGame();
    UserFiles = kept_;
  }

  TempDir dir_;
  TGENUserFiles kept_;
  std::string path_;
  std::error_code ec_;
};

TEST_F(SavedGameFile, AGoodFileIsOfferedAndABadOneSetAside) {
  EXPECT_EQ(SavedGamePath(), path_);
  const std::string good = SavedGameText(SampleGame());
  WriteFile(path_, good);
  CheckSavedGame();
  ASSERT_TRUE(SavedGameAvailable());
  ExpectSameGame(SampleGame(), OfferedGame());

  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("junk"),
                                 Resealed(Replaced(good, "GAME 1\n", "GAME 9\n"))}) {
    WriteFile(path_, bad);
    CheckSavedGame();
    EXPECT_FALSE(SavedGameAvailable());
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(ReadFile(path_ + ".bad"), bad);
  }

  // No file: nothing offered, nothing set aside.
  std::filesystem::remove(path_ + ".bad");
  CheckSavedGame();
  EXPECT_FALSE(SavedGameAvailable());
  EXPECT_FALSE(std::filesystem::exists(path_ + ".bad"));
}

TEST_F(SavedGameFile, StoredGamesReplaceEachOtherAndADroppedOneIsGone) {
  TSavedGame g = SampleGame();
  for (int32_t score : {10, 20, 30}) {
    g.score = score;
    StoreSavedGame(g);
  }
  FlushSavedGame();
  TSavedGame back;
  std::string why;
  ASSERT_TRUE(ParseSavedGame(ReadFile(path_), back, why)) << why;
  EXPECT_EQ(back.score, 30);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

  DropSavedGame();
  EXPECT_FALSE(SavedGameAvailable());
  FlushSavedGame();
  EXPECT_FALSE(std::filesystem::exists(path_));

  // A save queued after a removal wins, as it came last.
  StoreSavedGame(g);
  DropSavedGame();
  StoreSavedGame(g);
  FlushSavedGame();
  EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(SavedGameFile, AReadOnlyFileIsLeftAlone) {
  const std::string old = SavedGameText(SampleGame());
  WriteFile(path_, old);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  TSavedGame g = SampleGame();
  g.score = 1;
  StoreSavedGame(g);
  FlushSavedGame();
  EXPECT_EQ(ReadFile(path_), old);
  DropSavedGame();
  FlushSavedGame();
  EXPECT_EQ(ReadFile(path_), old);
  EXPECT_FALSE(TakeFailedFileSaves().size() > 0) << "failures are taken by the saved game";
}

// Symbolic links on Windows need a right players seldom have, and wine makes none.
#ifndef _WIN32
TEST_F(SavedGameFile, ALinkIsFollowedToItsFile) {
  const std::string target = dir_.path() + "elsewhere.dat";
  std::filesystem::create_symlink(target, path_);
  StoreSavedGame(SampleGame());
  FlushSavedGame();
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(ReadFile(target), SavedGameText(SampleGame()));
  DropSavedGame();
  FlushSavedGame();
  EXPECT_FALSE(std::filesystem::exists(target));
}
#endif

// The fuzz corpus starts from files the game takes, so that the fuzzers reach the restored
// field; a change of the format must renew them.
TEST(SavedGame, TheFuzzCorpusHoldsGoodGames) {
  const std::string dir = std::string(VORTIQ_SOURCE_DIR) + "/tests/fuzz/corpus/savedgame/";
  for (const char* name :
       {"valid", "growing_line", "won_round", "player_picture", "fast_huge_ball", "line_hit"}) {
    TSavedGame g;
    std::string why;
    EXPECT_TRUE(ParseSavedGame(ReadFile(dir + name), g, why)) << name << ": " << why;
  }
}
