/*
 * Compares two saved games with one gtest expectation per value, so one run reports each differing
 * field instead of stopping at the first. The SAME macro checks a single member. An overload of
 * Same applies it to each kind of list element, and SameList picks the overload by element type,
 * passing a label that says which element it is. ExpectSameGame checks the game's own values with
 * the same macro, then hands over the four lists.
 */
#include "saved_game_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Expects want, got and at under exactly these names where it is used; a wrong speed in the third
// ball reads "ball 2: speed".
#define SAME(member) EXPECT_EQ(want.member, got.member) << at << #member

void Same(const TSavedWall& want, const TSavedWall& got, const std::string& at) {
  SAME(x1);
  SAME(y1);
  SAME(x2);
  SAME(y2);
}

void Same(const TSavedPiece& want, const TSavedPiece& got, const std::string& at) {
  SAME(left);
  SAME(top);
  SAME(right);
  SAME(bottom);
  SAME(wholeField);
  SAME(pictureShown);
  SAME(done);
  SAME(borderFadingOut);
  SAME(pictureAlpha);
  SAME(borderAlpha);
}

void Same(const TSavedBall& want, const TSavedBall& got, const std::string& at) {
  SAME(x);
  SAME(y);
  SAME(dirX);
  SAME(dirY);
  SAME(speed);
  SAME(cruiseSpeed);
  SAME(decel);
  SAME(size);
  SAME(angle);
  SAME(spin);
  SAME(glowScale);
  SAME(glowShrinking);
  SAME(dead);
  SAME(look);
}

void Same(const TSavedLine& want, const TSavedLine& got, const std::string& at) {
  SAME(horizontal);
  SAME(hit);
  SAME(upRightDone);
  SAME(downLeftDone);
  SAME(startX);
  SAME(startY);
  SAME(extRight);
  SAME(extUp);
  SAME(extLeft);
  SAME(extDown);
  SAME(stopA);
  SAME(stopB);
}

template <class T>
void SameList(const std::vector<T>& want, const std::vector<T>& got, const char* what) {
  // ASSERT_EQ returns from SameList alone: the loop never indexes past a shorter list, and the
  // lists after this one are still compared.
  ASSERT_EQ(want.size(), got.size()) << what;
  for (size_t i = 0; i < want.size(); ++i)
    Same(want[i], got[i], std::string(what) + " " + std::to_string(i) + ": ");
}
}  // namespace

void ExpectSameGame(const TSavedGame& want, const TSavedGame& got) {
  const std::string at = "game: ";
  SAME(difficulty);
  SAME(roundNo);
  SAME(lives);
  SAME(score);
  SAME(timeLeft);
  SAME(winPercent);
  SAME(lineSpeed);
  SAME(frozenPercent);
  SAME(waitForClick);
  SAME(continueClicked);
  SAME(pictureChangePending);
  SAME(randSeed);
  SAME(picture);
  SameList(want.walls, got.walls, "wall");
  SameList(want.pieces, got.pieces, "piece");
  SameList(want.balls, got.balls, "ball");
  SameList(want.lines, got.lines, "growing line");
}
#undef SAME
