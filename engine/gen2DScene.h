// gen2DScene: the base of everything drawn and the scene, an ordered list of objects with its
// key, mouse, update and draw passes. A scene never owns its objects: adding links, removing
// unlinks. Passes fetch the next node after the current call returns, so an object appended
// during a pass is visited by that pass; an object whose State is 0 after its own Update (or
// an earlier one in the same pass) is unlinked right after it. Dead objects are still drawn
// until unlinked. Exactly one scene is active; the frame hooks do nothing while none is.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "Math3D.h"
#include "genTextures.h"
#include "genUtils.h"

class TGEN2DScene;

constexpr uint8_t kAlive = 2;
constexpr uint8_t kDead = 0;

// ---- What an object lends to the static layer (genStaticLayer) -----------------------------
// World rectangle; rectangles that only share an edge lie clear of each other.
struct TWorldRect {
  float left, bottom, right, top;
  bool Overlaps(const TWorldRect& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};
constexpr float kFar = std::numeric_limits<float>::max();
constexpr TWorldRect kEverywhere{-kFar, -kFar, kFar, kFar};

// None: nothing of the object's drawing stays the same (the default). All: the whole of Draw.
// Part: DrawStaticPart draws the first part of Draw, DrawRest the rest.
enum class TLayerPart : uint8_t { None, Part, All };
struct TStaticShare {
  TLayerPart part = TLayerPart::None;
  // Where the static drawing lies and, for Part, where the rest stays. A static part may go
  // into the layer ahead of an earlier object's rest only when the two lie clear of each other.
  TWorldRect area = kEverywhere;
  TWorldRect restArea = kEverywhere;
};

// Every value an object's static drawing depends on, in a row of numbers.
class TLayerKey {
 public:
  void Add(float v) { values_.push_back(v); }
  void Add(const TVector4& c) {
    for (float v : {c.x, c.y, c.z, c.w}) Add(v);
  }
  size_t size() const { return values_.size(); }
  void resize(size_t n) { values_.resize(n); }
  const float* data() const { return values_.data(); }

 private:
  std::vector<float> values_;
};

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

  // Static layer: how much of Draw stays the same from frame to frame, with what it depends
  // on appended to key. Whatever a static part draws with (texture, colour) it sets itself.
  virtual TStaticShare StaticShare(TLayerKey& key) const;
  virtual void DrawStaticPart() {}  // Part only
  virtual void DrawRest() {}        // Part only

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
// Clear unless NoClear, draw pass, glFlush. The bottom of the frame that stays the same comes
// from the static layer where it can (genStaticLayer): the same pixels.
void SceneDrawHook();
