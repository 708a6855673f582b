// game_pictures: the pictures the pieces reveal. The picture directory is scanned once when the
// game scene is built (JPEG, BMP, TGA, then PNG and WebP names, ASCII case ignored) and the
// list sorted byte-wise; every game shuffles it and starts with its first usable picture, every
// won round moves on to the next usable one, wrapping at the end. A picture that cannot be
// decoded is skipped, with its decoder's line in the log.
//
// The next round's picture is prepared (decoded, cut to the field's shape, scaled) on a worker
// thread while the current round is played, so a round change only uploads it. One picture
// texture exists at a time (GamePicture); the old one is deleted before the next is uploaded.
// Called on the main thread; uploading needs the GL context.
//
// A player's folder that does not exist, is not a folder, or holds no picture the game can
// read is named in one line on stderr and in the log, and the game's own pictures
// (data/images/default/ beside the program, else data/texs/default.jpg) take its place.
#pragma once

#include <cstdint>
#include <string>

#include "genTextures.h"
#include "genUtils.h"

extern TDynStrings PictureList;  // full paths
extern int32_t PictureIndex;
// Texture of PictureList[PictureIndex]; 0 before the first game and whenever no picture could
// be decoded (pieces then draw nothing).
extern TGLName GamePicture;

// Empties the list and forgets the folder it came from and any picture being prepared.
void ClearPictures();
// Logs the directory and every picture found, into an empty list.
void ScanPictures(const std::string& dir);
void SortPictures();
// Pictures the player handed over while the game runs (a browser page's picture button),
// every readable one in `folder`: the next game's shuffle plays them, in place of the
// pictures the list had the first time, beside those handed over before after that. A
// folder without one is told in one line and changes nothing.
void AddGivenPictures(const std::string& folder);
// Pictures handed over join the list first (AddGivenPictures); then, count times: the path at
// RandomInt(count) moves to the end; then the first usable one is
// shown (waiting for it) and the one after it prepared.
void ShufflePictures();
// Exactly PictureList[index], nothing skipped; out of range (an empty list) or undecodable:
// GamePicture becomes 0.
void LoadPicture(int32_t index);
// The next round's picture has been prepared (for tests and benchmarks that wait for it).
bool NextPictureReady();
// The picture in play as a saved game names it: a path below the game's folder relative to
// it (the game's own pictures move with the game), any other as it is; empty when none.
std::string CurrentPictureName();
// A saved game goes on (pictures handed over join the list first): the picture it names is
// shown when the list holds it, else the first usable one sorted after it (wrapping), with a
// line in the log; the one after it is prepared. False when the picture was gone.
bool ResumePicture(const std::string& name);
// After a won round: the next usable picture (wrapping), PictureChangePending cleared, index
// logged, the one after it prepared.
void AdvancePicture();
