// Two saved games compared value by value, so a failure names what differs: the game's
// values, the picture, and each wall, piece, ball and growing line by its place. Floats are
// compared exactly, as a game must go on where it stood.
#pragma once

#include "saved_game.h"

void ExpectSameGame(const TSavedGame& want, const TSavedGame& got);
