// gen2DScene: the base of everything drawn and the scene, an ordered list of objects with its
// key, mouse, update and draw passes. A scene never owns its objects: adding links, removing
// unlinks. Passes fetch the next node after the current call returns, so an object appended
// during a pass is visited by that pass; an object whose State is 0 after its own Update (or
// an earlier one in the same pass) is unlinked right after it. Dead objects are still drawn
// until unlinked. Exactly one scene is active; the frame hooks do nothing while none is.
#pragma once

#include <cstdint>

#include "Math3D.h"
#include "genTextures.h"
#include "genUtils.h"

class TGEN2DScene;

constexpr uint8_t kAlive = 2;
constexpr uint8_t kDead = 0;

class TGENBase2DSceneObject {
 public:
  TGENBase2DSceneObject();
  virtual ~TGENBase2DSceneObject() = default;
  TGENBase2DSceneObject(const TGENBase2DSceneObject&) = delete;
  TGENBase2DSceneObject& operator=(const TGENBase2DSceneObject&) = delete;

  // Binds Texture when not 0, then makes Colour current. Derived draws call this first.
  virtual void Draw();
  virtual void Update(uint32_t dt) = 0;
  // Only classes that set the matching flag override these; calling the base is a
  // programming error and stops the program.
  virtual void MouseInput();
  virtual void KeyInput();

  void SetWidth(float w) {
    Width = w;
    HalfWidth = w / 2;
  }
  void SetHeight(float h) {
    Height = h;
    HalfHeight = h / 2;
  }

  float Width = 10;
  float Height = 10;
  TGEN2DScene* Scene = nullptr;
  float X = 0;
  float Y = 0;
  float HalfWidth = 5;
  float HalfHeight = 5;
  uint8_t State = kAlive;
  TGLName Texture = 0;
  TVector4 Colour{1, 1, 1, 1};
  bool MouseInputOn = false;
  bool KeyInputOn = false;
};

class TGEN2DScene {
 public:
  TGEN2DScene();  // logs "Creating game scene"
  ~TGEN2DScene();  // unlinks, never destroys, the objects
  TGEN2DScene(const TGEN2DScene&) = delete;
  TGEN2DScene& operator=(const TGEN2DScene&) = delete;

  void AddObject(TGENBase2DSceneObject* o);
  void RemoveObject(TGENBase2DSceneObject* o);
  void KeyPass();
  void MousePass();
  void UpdatePass(uint32_t dt);
  void DrawPass();

  TGENList Objects;
  TGEN2DScene* Previous = nullptr;
  bool NoClear = false;
};

extern TGEN2DScene* ActiveScene;
void SetActiveScene(TGEN2DScene* scene);

// Frame hooks of the main loop; each reads ActiveScene when it starts.
void SceneKeyHook();
void SceneMouseHook();
void SceneUpdateHook(uint32_t dt);
void SceneDrawHook();  // clear unless NoClear, draw pass, glFlush
