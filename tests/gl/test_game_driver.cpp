// The in-process driver runs the real start-up and frame loop; input reaches the engine as
// window messages.
#include <gtest/gtest.h>

#include "game_driver.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genWindow.h"
#include "test_files.h"

TEST(GameDriver, RunsTheRealLoopWithInjectedInput) {
  GameDriver game;
  ASSERT_TRUE(game.started());
  EXPECT_NE(ReadFile(game.dir() + "log.txt").find("Begin program loop..."), std::string::npos);
  EXPECT_DOUBLE_EQ(AspectFactor, 0.75);
  game.Frames(10, 100);

  game.MoveMouse(-20.5f, 12.25f);
  EXPECT_NEAR(CursorX, -20.5f, 0.16f);  // one pixel is 0.156 x 0.208 world units
  EXPECT_NEAR(CursorY, 12.25f, 0.21f);
  game.Press(1);
  EXPECT_EQ(MouseButtons[1], 1);
  game.Frames(1);
  game.Release(1);
  EXPECT_EQ(MouseButtons[1], 0);
  game.Type('q');
  EXPECT_EQ(LastChar, 'q');
  LastChar = 0;

  // A close request goes through TerminateGENApplication and the quit message.
  PlatEvent close;
  close.kind = PlatEventKind::Close;
  WindowProc(close);
  game.Frames(1);
  EXPECT_TRUE(game.quitRequested());
  EXPECT_NE(ReadFile(game.dir() + "log.txt").find("Terminate GENApplication..."),
            std::string::npos);
}

TEST(GameDriver, ShutsDownLikeTheProgram) {
  {
    TempDir keep;
    CopyGameTo(keep.path());
    {
      GameDriver::Options o;
      o.programDir = keep.path();
      GameDriver game(o);
      ASSERT_TRUE(game.started());
      game.Frames(3);
    }
    const std::string log = ReadFile(keep.path() + "log.txt");
    EXPECT_NE(log.find("Delete GENTimer. done.\r\nDestroy render device...\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(keep.path() + "data/default.cfg").find("//\r\ngenAutochange 1\r\n"),
              std::string::npos);
  }
}
