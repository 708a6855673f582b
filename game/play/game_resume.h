// game_resume: a field's game as a saved game (saved_game) and back. Capturing reads the
// game's values, the walls in their order, the pieces, the balls, a growing line with both
// halves, the picture in play and the random generator; restoring puts all of that back
// and leads into it through the usual countdown ("GET READY..."), after which play goes on
// where it stood, a growing line included. Main thread; restoring shows the picture (a GL
// upload).
#pragma once

#include "saved_game.h"

class TField;

TSavedGame CaptureGame(const TField& field);
void RestoreGame(TField& field, const TSavedGame& game);
// Stores the field's game (StoreSavedGame) when there is one to keep: a round has begun since
// the last game ended or was given up (TField::InProgress) and no countdown runs (a new game's
// has nothing to keep yet, a saved game's is on disk already).
void KeepGame(const TField& field);
