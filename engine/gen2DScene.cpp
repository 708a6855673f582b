#include "gen2DScene.h"

#include <cstdio>
#include <cstdlib>

#include "genDraw.h"
#include "genRenderGL.h"
#include "genStaticLayer.h"

TGEN2DScene* ActiveScene = nullptr;

namespace {
[[noreturn]] void AbstractCall(const char* what) {
  std::fprintf(stderr, "abstract %s called on a scene object\n", what);
  std::abort();
}

TGENBase2DSceneObject* ObjectOf(TGENListNode* n) {
  return static_cast<TGENBase2DSceneObject*>(n->item);
}

// The running pass's place: the link that points at the node being visited. RemoveObject
// moves it back when it unlinks the node that holds it, so a handler may unlink any object,
// before or after itself, without the walk touching a freed node. Passes never nest.
TGEN2DScene* WalkScene = nullptr;
TGENListNode** WalkLink = nullptr;

// Visits every node from the head, including nodes appended meanwhile; `visit` returns true
// when the visited node is to be unlinked.
template <class F>
void Walk(TGEN2DScene& scene, F visit) {
  WalkScene = &scene;
  WalkLink = &scene.Objects.head;
  while (*WalkLink) {
    TGENListNode* n = *WalkLink;
    const bool drop = visit(ObjectOf(n));
    if (*WalkLink != n) continue;  // the call unlinked its own node; *WalkLink is what followed
    if (drop) {
      *WalkLink = n->next;
      delete n;
    } else {
      WalkLink = &n->next;
    }
  }
  WalkScene = nullptr;
}
}  // namespace

TGENBase2DSceneObject::TGENBase2DSceneObject() = default;

void TGENBase2DSceneObject::Draw() {
  if (Texture != 0) BindTexture(Texture);
  SetColour(Colour);
}

TStaticShare TGENBase2DSceneObject::StaticShare(TLayerKey&) const { return {}; }

void TGENBase2DSceneObject::MouseInput() { AbstractCall("MouseInput"); }
void TGENBase2DSceneObject::KeyInput() { AbstractCall("KeyInput"); }

TGEN2DScene::TGEN2DScene() { Log("Creating game scene"); }
TGEN2DScene::~TGEN2DScene() { ListInit(Objects); }

void TGEN2DScene::AddObject(TGENBase2DSceneObject* o) {
  ListAppend(Objects, o);
  o->Scene = this;
}

void TGEN2DScene::RemoveObject(TGENBase2DSceneObject* o) {
  for (TGENListNode** p = &Objects.head; *p; p = &(*p)->next) {
    TGENListNode* dead = *p;
    if (dead->item != o) continue;
    if (WalkScene == this && WalkLink == &dead->next) WalkLink = p;
    *p = dead->next;
    delete dead;
    return;
  }
}

void TGEN2DScene::KeyPass() {
  Walk(*this, [](TGENBase2DSceneObject* o) {
    if (o->State == kAlive && o->KeyInputOn) o->KeyInput();
    return false;
  });
}

void TGEN2DScene::MousePass() {
  Walk(*this, [](TGENBase2DSceneObject* o) {
    if (o->State == kAlive && o->MouseInputOn) o->MouseInput();
    return false;
  });
}

void TGEN2DScene::UpdatePass(uint32_t dt) {
  Walk(*this, [dt](TGENBase2DSceneObject* o) {
    if (o->State == kAlive) o->Update(dt);
    return o->State == kDead;
  });
}

void TGEN2DScene::DrawPass() {
  for (TGENListNode* n = Objects.head; n; n = n->next) ObjectOf(n)->Draw();
}

void SetActiveScene(TGEN2DScene* scene) {
  scene->Previous = ActiveScene;
  ActiveScene = scene;
}

void SceneKeyHook() {
  if (TGEN2DScene* s = ActiveScene) s->KeyPass();
}

void SceneMouseHook() {
  if (TGEN2DScene* s = ActiveScene) s->MousePass();
}

void SceneUpdateHook(uint32_t dt) {
  if (TGEN2DScene* s = ActiveScene) s->UpdatePass(dt);
}

void SceneDrawHook() {
  TGEN2DScene* s = ActiveScene;
  if (!s) return;
  if (s->NoClear || !DrawWithStaticLayer(*s)) {
    if (!s->NoClear) glClear(GL_COLOR_BUFFER_BIT);
    s->DrawPass();
  }
  glFlush();
}

