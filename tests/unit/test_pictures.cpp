// Picture choice: the directory scan with its masks and log lines, the sort, the shuffle of
// every game and the advance after every won round.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_pictures.h"
#include "game_state.h"
#include "genUtils.h"
#include "test_files.h"

namespace {
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    UtilsStartup(dir.path());
    PictureList.clear();
    PictureIndex = 0;
    GamePicture = 0;
  }
  void TearDown() override {
    PictureList.clear();
    UtilsShutdown();
  }
  std::string LogText() const { return ReadFile(dir.path() + "log.txt"); }
  TempDir dir;
};
}  // namespace

TEST_F(Pictures, ScanTakesJpegThenBmpThenTgaIgnoringCase) {
  const std::string pics = dir.path() + "pics/";
  for (const char* name : {"c.bmp", "a.jpg", "D.TGA", "E.JPG", "b.jpeg", "notes.txt", "x.png",
                           "f.tga.txt", "g.jpgx"})
    WriteFile(pics + name, "not really an image");
  std::filesystem::create_directories(pics + "sub.jpg");  // directories are not pictures

  ScanPictures(pics);
  // Within a mask in the order the directory search returns them (by name).
  EXPECT_EQ(PictureList, (TDynStrings{pics + "E.JPG", pics + "a.jpg", pics + "b.jpeg",
                                      pics + "c.bmp", pics + "D.TGA"}));
  const std::string log = LogText();
  const std::string expected = "Trace image directory: " + pics + "\r\n" +
                               "Found JPG image: " + pics + "E.JPG\r\n" +
                               "Found JPG image: " + pics + "a.jpg\r\n" +
                               "Found JPG image: " + pics + "b.jpeg\r\n" +
                               "Found BMP image: " + pics + "c.bmp\r\n" +
                               "Found TGA image: " + pics + "D.TGA\r\n";
  EXPECT_NE(log.find(expected), std::string::npos) << log;

  SortPictures();  // byte-wise: upper case before lower case
  EXPECT_EQ(PictureList, (TDynStrings{pics + "D.TGA", pics + "E.JPG", pics + "a.jpg",
                                      pics + "b.jpeg", pics + "c.bmp"}));
}

TEST_F(Pictures, NoPicturesGiveTheDefaultOne) {
  std::filesystem::create_directories(dir.path() + "empty");
  for (const std::string& d : {dir.path() + "empty/", dir.path() + "missing/"}) {
    PictureList.clear();
    ScanPictures(d);
    EXPECT_EQ(PictureList, TDynStrings{ProgramDir + "data/texs/default.jpg"}) << d;
  }
  EXPECT_EQ(LogText().find("Found"), std::string::npos);
}

TEST_F(Pictures, ShuffleIsTheListShuffleOfTheEngine) {
  // The engine's list shuffle, on the same names with the same seed, is the reference.
  TDynStrings names;
  for (int i = 0; i < 9; ++i) names.push_back("/none/p" + std::to_string(i) + ".jpg");
  for (uint32_t seed : {1u, 77u, 123456u}) {
    TGENList reference;
    for (std::string& n : names) ListAppend(reference, &n);
    RandSeed = seed;
    ListShuffle(reference, static_cast<uint16_t>(names.size()));
    TDynStrings expected;
    for (TGENListNode* n = reference.head; n; n = n->next)
      expected.push_back(*static_cast<std::string*>(n->item));
    ListInit(reference);

    PictureList = names;
    PictureIndex = 4;
    RandSeed = seed;
    ShufflePictures();
    EXPECT_EQ(PictureList, expected) << seed;
    EXPECT_EQ(PictureIndex, 0);
    EXPECT_EQ(GamePicture, 0u);  // those files do not exist
  }
}

TEST_F(Pictures, AdvanceWrapsAndLogsTheIndex) {
  PictureList = {"/none/a.jpg", "/none/b.jpg", "/none/c.jpg"};
  const int32_t expected[] = {1, 2, 0, 1};
  for (int32_t want : expected) {
    PictureChangePending = true;
    AdvancePicture();
    EXPECT_EQ(PictureIndex, want);
    EXPECT_FALSE(PictureChangePending);
  }
  const std::string log = LogText();
  for (const char* line : {"\n1\r\n", "\n2\r\n", "\n0\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;

  PictureList = {"/none/only.jpg"};  // one picture serves every round
  PictureIndex = 0;
  AdvancePicture();
  EXPECT_EQ(PictureIndex, 0);
}
