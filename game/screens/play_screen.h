// play_screen: the game screen. One scene holding, in drawing order, the tiled background, the
// information panel, the field and the scene's particle system (so particles lie above the
// field). Built once by the loading screen and kept for the whole run; StartGame on the field
// begins a game, and leaving the screen keeps every state as it is.
#pragma once

class TBackGround;
class TField;
class TGEN2DScene;
class TParticleSystem;

extern TGEN2DScene* PlayScene;
extern TField* GameField;
// The game scene's particle system: every emitter of the field, its balls, lines and pieces.
extern TParticleSystem* ParticleSys;

// Scans, sorts and keeps the pictures of PicDir, then creates the scene and its objects.
void BuildPlayScene();
// Destroys the scene and its objects (game shut-down, tests).
void ReleasePlayScene();
