#include <gtest/gtest.h>

#include <filesystem>

#include "game_state.h"
#include "genUtils.h"
#include "high_scores.h"
#include "test_files.h"

namespace {
THighScoreTable Table(std::initializer_list<int32_t> points) {
  THighScoreTable t;
  size_t i = 0;
  for (int32_t p : points) t[i++] = {"P" + std::to_string(p), p};
  return t;
}

class HighScoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "data/user");
    UtilsStartup(dir.path());
    ResetHighScores();
  }
  void TearDown() override { UtilsShutdown(); }
  std::string File() const { return dir.path() + "data/user/top10.dat"; }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  TempDir dir;
};
}  // namespace

TEST(HighScores, FindPlace) {
  struct Case {
    THighScoreTable table;
    int32_t points, place;
  } cases[] = {
      {Table({}), 1, 0},
      {Table({}), 0, -1},  // a game that scores nothing never asks for a name
      {Table({}), -5, -1},
      {Table({1000, 800, 800, 500}), 800, 1},  // equal results go above
      {Table({90, 80, 70, 60, 50, 40, 30, 20, 10, 5}), 4, -1},
      {Table({90, 80, 70, 60, 50, 40, 30, 20, 10, 5}), 5, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(FindPlace(c.table, c.points), c.place) << c.points;
}

TEST(HighScores, BeginAndCommitEntry) {
  ResetHighScores();
  HighScores[2] = Table({1000, 800, 800, 500, 400, 300, 200, 100, 50, 10});
  BeginEntry(2, 800);
  EXPECT_EQ(Place, 1);
  EXPECT_TRUE(NameEntry);
  EXPECT_EQ(PlaceInTop, 2);
  EXPECT_EQ(Top10Copy[2].Points, 800);
  EXPECT_EQ(Top10Copy[3].Points, 800);
  EXPECT_EQ(Top10Copy[9].Points, 50);  // the old last row is gone
  EXPECT_EQ(HighScores[2][9].Points, 10);  // the table changes only at commit
  CommitEntry("", 800);
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(HighScores[2][1].Name, "Unknown");
  EXPECT_EQ(HighScores[2][1].Points, 800);
  EXPECT_EQ(HighScores[2][9].Points, 50);
  EXPECT_EQ(HighScores[1][0].Name, "EMPTY");  // other tables untouched

  BeginEntry(3, 3);  // below nothing in an empty table: first place
  EXPECT_EQ(Place, 0);
  CommitEntry(std::string(300, 'x'), 3);
  EXPECT_EQ(HighScores[3][0].Name.size(), 255u);

  HighScores[1] = Table({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
  BeginEntry(1, 1);
  EXPECT_EQ(Place, -1);
  EXPECT_FALSE(NameEntry);
  EXPECT_EQ(PlaceInTop, 11);
}

TEST_F(HighScoreFile, RoundTripAndFormat) {
  HighScores[1] = Table({500, -20});
  HighScores[3][4] = {"Zoë Ärger", 77};
  SaveHighScores();
  const std::string text = ReadFile(File());
  EXPECT_EQ(ScrambleText(text.substr(0, text.find("\r\n"))),
            "P500|P-20|EMPTY|EMPTY|EMPTY|EMPTY|EMPTY|EMPTY|EMPTY|EMPTY");
  int crlf = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++crlf;
  EXPECT_EQ(crlf, 6);
  auto saved = HighScores;
  ResetHighScores();
  LoadHighScores();
  for (int d = 1; d <= 3; ++d)
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(HighScores[d][i].Name, saved[d][i].Name);
      EXPECT_EQ(HighScores[d][i].Points, saved[d][i].Points);
    }
  EXPECT_FALSE(FileExists(File() + ".tmp"));
}

TEST_F(HighScoreFile, ConfirmedNameIsInTheFileAtOnce) {
  SaveHighScores();
  BeginEntry(3, 250);
  ParseHighScores(ReadFile(File()));
  EXPECT_EQ(HighScores[3][0].Name, "EMPTY");  // nothing is written before the name
  CommitEntry("Ada", 250);
  ResetHighScores();
  LoadHighScores();
  EXPECT_EQ(HighScores[3][0].Name, "Ada");
  EXPECT_EQ(HighScores[3][0].Points, 250);
  EXPECT_EQ(HighScores[3][1].Name, "EMPTY");
}

TEST_F(HighScoreFile, MissingFileIsCreatedWithDefaults) {
  LoadHighScores();
  EXPECT_NE(LogText().find("ERROR: code = 15 comment: top10 file not found"), std::string::npos);
  ASSERT_TRUE(FileExists(File()));
  EXPECT_EQ(ScrambleText(ReadFile(File()).substr(0, 19)), "EMPTY|EMPTY|EMPTY|E");
}

TEST_F(HighScoreFile, DamagedFilesTable) {
  const std::string names = ScrambleText("A|B"), points = ScrambleText("12x|zz");
  const std::string many = ScrambleText("1|2|3|4|5|6|7|8|9|10|11|12");
  struct Case {
    std::string text;
    const char* easy0;
    int32_t easy0Points, easy1Points;
    const char* normal0;
  } cases[] = {
      // Two lines: EASY filled, entry 0 of NORMAL and HARD read an empty line.
      {names + "\r\n" + points + "\r\n", "A", 12, 0, ""},
      {"", "", 0, 0, ""},
      // More names than rows and fewer points than names: never past either.
      {many + "\r\n" + ScrambleText("7") + "\r\n", "1", 7, 0, ""},
      // Bytes no editor writes read back as they are, scrambled or not.
      {std::string("\x00\xff\r\r\n", 5), "\x15\xea\x18", 0, 0, ""},
  };
  for (const Case& c : cases) {
    WriteFile(File(), c.text);
    LoadHighScores();
    EXPECT_EQ(HighScores[1][0].Name, c.easy0);
    EXPECT_EQ(HighScores[1][0].Points, c.easy0Points);
    EXPECT_EQ(HighScores[1][1].Points, c.easy1Points);
    EXPECT_EQ(HighScores[2][0].Name, c.normal0);
    EXPECT_EQ(HighScores[2][1].Name, "EMPTY");
  }
}

TEST_F(HighScoreFile, FailedSaveKeepsTheOldFileAndTheTables) {
  HighScores[2][0] = {"Keep", 99};
  SaveHighScores();
  const std::string before = ReadFile(File());
  // A directory where the temporary file must go makes the write fail (root ignores modes).
  std::filesystem::create_directory(File() + ".tmp");
  HighScores[2][0] = {"New", 100};
  SaveHighScores();
  EXPECT_NE(LogText().find("ERROR: code = 15 comment: can not open top10 file"),
            std::string::npos);
  EXPECT_EQ(ReadFile(File()), before);
  EXPECT_EQ(HighScores[2][0].Name, "New");
  std::filesystem::remove(File() + ".tmp");
  std::filesystem::remove_all(dir.path() + "data/user");
  SaveHighScores();  // no folder: the same banner, nothing created
  EXPECT_FALSE(FileExists(File()));
}
