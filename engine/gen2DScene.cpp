#include "gen2DScene.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

TGEN2DScene* ActiveScene = nullptr;

namespace {
[[noreturn]] void AbstractCall(const char* what) {
  std::fprintf(stderr, "abstract %s called on a scene object\n", what);
  std::abort();
}

TGENBase2DSceneObject* ObjectOf(TGENListNode* n) {
  return static_cast<TGENBase2DSceneObject*>(n->item);
}
}  // namespace

TGENBase2DSceneObject::TGENBase2DSceneObject() = default;

void TGENBase2DSceneObject::Draw() {
  if (Texture != 0) BindTexture(Texture);
  glColor4f(Colour.x, Colour.y, Colour.z, Colour.w);
}

void TGENBase2DSceneObject::MouseInput() { AbstractCall("MouseInput"); }
void TGENBase2DSceneObject::KeyInput() { AbstractCall("KeyInput"); }

TGEN2DScene::TGEN2DScene() { Log("Creating game scene"); }
TGEN2DScene::~TGEN2DScene() { ListInit(Objects); }

void TGEN2DScene::AddObject(TGENBase2DSceneObject* o) {
  ListAppend(Objects, o);
  o->Scene = this;
}

void TGEN2DScene::RemoveObject(TGENBase2DSceneObject* o) { ListRemove(Objects, o); }

void TGEN2DScene::KeyPass() {
  for (TGENListNode* n = Objects.head; n;) {
    TGENBase2DSceneObject* o = ObjectOf(n);
    if (o->State == kAlive && o->KeyInputOn) o->KeyInput();
    n = n->next;
  }
}

void TGEN2DScene::MousePass() {
  for (TGENListNode* n = Objects.head; n;) {
    TGENBase2DSceneObject* o = ObjectOf(n);
    if (o->State == kAlive && o->MouseInputOn) o->MouseInput();
    n = n->next;
  }
}

void TGEN2DScene::UpdatePass(uint32_t dt) {
  // Unlinking in place keeps the walk O(n) and allocation-free.
  TGENListNode** link = &Objects.head;
  while (*link) {
    TGENListNode* n = *link;
    TGENBase2DSceneObject* o = ObjectOf(n);
    if (o->State == kAlive) o->Update(dt);
    if (*link != n) continue;  // the call unlinked its own node; *link is what followed it
    if (o->State == kDead) {
      *link = n->next;
      delete n;
    } else {
      link = &n->next;
    }
  }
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
  if (!s->NoClear) glClear(GL_COLOR_BUFFER_BIT);
  s->DrawPass();
  glFlush();
}

