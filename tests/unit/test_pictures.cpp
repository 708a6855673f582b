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
    ClearPictures();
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

TEST_F(Pictures, ScanTakesJpegBmpTgaThenPngAndWebpIgnoringCase) {
  const std::string pics = dir.path() + "pics/";
  for (const char* name : {"c.bmp", "a.jpg", "D.TGA", "E.JPG", "b.jpeg", "notes.txt", "x.png",
                           "f.tga.txt", "g.jpgx", "y.WEBP", "z.png.bak"})
    WriteFile(pics + name, "not really an image");
  std::filesystem::create_directories(pics + "sub.jpg");  // directories are not pictures

  ScanPictures(pics);
  // Within a mask in the order the directory search returns them (by name).
  EXPECT_EQ(PictureList, (TDynStrings{pics + "E.JPG", pics + "a.jpg", pics + "b.jpeg",
                                      pics + "c.bmp", pics + "D.TGA", pics + "x.png", pics + "y.WEBP"}));
  const std::string log = LogText();
  const std::string expected = "Trace image directory: " + pics + "\r\n" +
                               "Found JPG image: " + pics + "E.JPG\r\n" +
                               "Found JPG image: " + pics + "a.jpg\r\n" +
                               "Found JPG image: " + pics + "b.jpeg\r\n" +
                               "Found BMP image: " + pics + "c.bmp\r\n" +
                               "Found TGA image: " + pics + "D.TGA\r\n" +
                               "Found PNG image: " + pics + "x.png\r\n" +
                               "Found WebP image: " + pics + "y.WEBP\r\n";
  EXPECT_NE(log.find(expected), std::string::npos) << log;

  SortPictures();  // byte-wise: upper case before lower case
  EXPECT_EQ(PictureList, (TDynStrings{pics + "D.TGA", pics + "E.JPG", pics + "a.jpg",
                                      pics + "b.jpeg", pics + "c.bmp", pics + "x.png", pics + "y.WEBP"}));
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

// A folder that gives nothing is named on stderr and in the log with the reason, and the
// game's own pictures take its place.
TEST_F(Pictures, FolderThatGivesNothingIsNamedAndTheOwnPicturesServe) {
  const std::string own = dir.path() + "data/images/default/";
  WriteFile(own + "own_b.jpg", "x");
  WriteFile(own + "own_a.bmp", "x");
  const std::string empty = dir.path() + "empty/", notes = dir.path() + "notes/";
  std::filesystem::create_directories(empty);
  WriteFile(notes + "read_me.txt", "no pictures here");
  WriteFile(dir.path() + "file", "a file, not a folder");
  struct Case {
    std::string folder;
    std::string why;
  } cases[] = {
      {dir.path() + "missing/", "does not exist"},
      {dir.path() + "file/", "is not a folder"},
      {empty, "holds no JPEG, PNG, WebP, BMP or TGA picture"},
      {notes, "holds no JPEG, PNG, WebP, BMP or TGA picture"},
  };
  for (const Case& c : cases) {
    ClearPictures();
    ::testing::internal::CaptureStderr();
    ScanPictures(c.folder);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string line = "Picture folder " + c.folder + " " + c.why + "; playing with the game's own pictures";
    EXPECT_EQ(err, line + "\n") << c.folder;
    EXPECT_NE(LogText().find(line + "\r\n"), std::string::npos) << c.folder;
    SortPictures();
    EXPECT_EQ(PictureList, (TDynStrings{own + "own_a.bmp", own + "own_b.jpg"})) << c.folder;
  }
  // The game's own folder itself empty: the default picture, as before, and not a word.
  std::filesystem::remove_all(own);
  std::filesystem::create_directories(own);
  ClearPictures();
  ::testing::internal::CaptureStderr();
  ScanPictures(own);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(PictureList, TDynStrings{ProgramDir + "data/texs/default.jpg"});
}

// Pictures that all fail to decode: each gets its decoder's line, then the folder is named and
// the game's own pictures are used. (No GL here: the own pictures fail too, quietly.)
TEST_F(Pictures, FolderWhoseEveryPictureFailsGivesWayToTheOwnPictures) {
  const std::string pics = dir.path() + "pics/";
  WriteFile(pics + "a.jpg", "not a JPEG");
  WriteFile(pics + "b.png", "not a PNG");
  ScanPictures(pics);
  ::testing::internal::CaptureStderr();
  ShufflePictures();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Picture folder " + pics + " holds no picture the game can read; playing with the game's own pictures\n");
  const std::string log = LogText();
  EXPECT_NE(log.find("Couldn't load JPG - \"" + pics + "a.jpg\""), std::string::npos) << log;
  EXPECT_NE(log.find("Couldn't load PNG - \"" + pics + "b.png\""), std::string::npos) << log;
  EXPECT_EQ(PictureList, TDynStrings{ProgramDir + "data/texs/default.jpg"});
  EXPECT_EQ(GamePicture, 0u);
}
