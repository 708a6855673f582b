#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gen2DScene.h"
#include "genUtils.h"
#include "test_files.h"

namespace {
std::vector<std::string> Trace;

// A scene object that writes every call into Trace and runs an optional action in it.
// Draw is overridden so the passes can be watched without GL.
class Probe : public TGENBase2DSceneObject {
 public:
  explicit Probe(std::string name, bool keys = false, bool mouse = false) : name_(std::move(name)) {
    KeyInputOn = keys;
    MouseInputOn = mouse;
  }
  void Update(uint32_t dt) override {
    Trace.push_back(name_ + ".update" + std::to_string(dt));
    if (onUpdate) onUpdate();
  }
  void KeyInput() override {
    Trace.push_back(name_ + ".key");
    if (onKey) onKey();
  }
  void MouseInput() override {
    Trace.push_back(name_ + ".mouse");
    if (onMouse) onMouse();
  }
  void Draw() override { Trace.push_back(name_ + ".draw"); }

  std::function<void()> onUpdate, onKey, onMouse;

 private:
  std::string name_;
};

std::vector<TGENBase2DSceneObject*> Members(const TGEN2DScene& s) {
  std::vector<TGENBase2DSceneObject*> out;
  for (TGENListNode* n = s.Objects.head; n; n = n->next)
    out.push_back(static_cast<TGENBase2DSceneObject*>(n->item));
  return out;
}

class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    UtilsStartup(dir.path());
    Trace.clear();
    ActiveScene = nullptr;
  }
  void TearDown() override {
    ActiveScene = nullptr;
    UtilsShutdown();
  }
  // One frame of the main loop's scene hooks, with the draw pass of whatever is then active.
  void Frame(uint32_t dt) {
    SceneKeyHook();
    SceneMouseHook();
    SceneUpdateHook(dt);
    if (ActiveScene) ActiveScene->DrawPass();
  }
  TempDir dir;
};
}  // namespace

TEST_F(Scene, CreationDefaultsAndAdding) {
  TGEN2DScene scene;
  EXPECT_NE(ReadFile(dir.path() + "log.txt").find("Creating game scene\r\n"), std::string::npos);
  EXPECT_EQ(scene.Previous, nullptr);
  EXPECT_FALSE(scene.NoClear);
  Probe p("p");
  EXPECT_EQ(p.Width, 10);
  EXPECT_EQ(p.HalfHeight, 5);
  EXPECT_EQ(p.State, kAlive);
  EXPECT_EQ(p.Texture, 0u);
  EXPECT_EQ(p.Colour.w, 1);
  EXPECT_EQ(p.Scene, nullptr);
  scene.AddObject(&p);
  EXPECT_EQ(p.Scene, &scene);
  p.SetWidth(7);
  EXPECT_EQ(p.HalfWidth, 3.5f);

  TGEN2DScene empty;  // every pass over an empty scene does nothing
  empty.KeyPass();
  empty.MousePass();
  empty.UpdatePass(5);
  empty.DrawPass();
  EXPECT_TRUE(Trace.empty());
}

TEST_F(Scene, DeathInsideItsOwnUpdateIsNotDrawn) {
  TGEN2DScene scene;
  Probe a("a"), b("b"), c("c");
  b.onUpdate = [&] { b.State = kDead; };
  for (Probe* p : {&a, &b, &c}) scene.AddObject(p);
  scene.UpdatePass(3);
  scene.DrawPass();
  EXPECT_EQ(Trace, (std::vector<std::string>{"a.update3", "b.update3", "c.update3", "a.draw", "c.draw"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&a, &c}));
}

TEST_F(Scene, KilledByALaterObjectIsDrawnOnceMore) {
  TGEN2DScene scene;
  Probe a("a"), b("b"), c("c");
  b.onUpdate = [&] {
    a.State = kDead;  // earlier in the list: already past, unlinked next frame
    c.State = kDead;  // later: never updated, unlinked in this pass
  };
  for (Probe* p : {&a, &b, &c}) scene.AddObject(p);
  scene.UpdatePass(1);
  scene.DrawPass();
  EXPECT_EQ(Trace, (std::vector<std::string>{"a.update1", "b.update1", "a.draw", "b.draw"}));
  Trace.clear();
  b.onUpdate = nullptr;
  scene.UpdatePass(1);
  scene.DrawPass();
  EXPECT_EQ(Trace, (std::vector<std::string>{"b.update1", "b.draw"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&b}));
}

TEST_F(Scene, ObjectsAddedDuringAPassAreVisitedByIt) {
  TGEN2DScene scene;
  Probe a("a", true, true), b("b", true, true);
  Probe spawnU("spawnU"), spawnK("spawnK", true), spawnM("spawnM", false, true);
  // Each pass spawns once; the spawned object, appended after b, is visited in that pass.
  a.onKey = [&] { scene.AddObject(&spawnK); };
  a.onMouse = [&] { scene.AddObject(&spawnM); };
  a.onUpdate = [&] { scene.AddObject(&spawnU); };
  spawnU.onUpdate = [&] { spawnU.State = kDead; };  // and dies at once: gone before drawing
  scene.AddObject(&a);
  scene.AddObject(&b);
  scene.KeyPass();
  scene.MousePass();
  scene.UpdatePass(2);
  EXPECT_EQ(Trace, (std::vector<std::string>{"a.key", "b.key", "spawnK.key", "a.mouse", "b.mouse",
                                             "spawnM.mouse", "a.update2", "b.update2",
                                             "spawnK.update2", "spawnM.update2", "spawnU.update2"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&a, &b, &spawnK, &spawnM}));
}

TEST_F(Scene, KilledDuringKeyOrMousePassIsNeitherUpdatedNorDrawn) {
  TGEN2DScene scene;
  SetActiveScene(&scene);
  Probe killer("killer", true, true), byKey("byKey", true, true), byMouse("byMouse", true, true),
      deadListener("dead", true, true);
  deadListener.State = kDead;  // input flags set, but dead: no input calls
  killer.onKey = [&] { byKey.State = kDead; };
  killer.onMouse = [&] { byMouse.State = kDead; };
  for (Probe* p : {&killer, &byKey, &byMouse, &deadListener}) scene.AddObject(p);
  Frame(4);
  EXPECT_EQ(Trace, (std::vector<std::string>{"killer.key", "byMouse.key", "killer.mouse",
                                             "killer.update4", "killer.draw"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&killer}));
}

TEST_F(Scene, RemovingObjectsDuringAPass) {
  TGEN2DScene scene;
  Probe a("a"), b("b"), c("c"), d("d");
  // b unlinks the object before it, itself, and the one after it; the walk carries on with d.
  b.onUpdate = [&] {
    scene.RemoveObject(&a);
    scene.RemoveObject(&b);
    scene.RemoveObject(&c);
  };
  for (Probe* p : {&a, &b, &c, &d}) scene.AddObject(p);
  scene.UpdatePass(1);
  EXPECT_EQ(Trace, (std::vector<std::string>{"a.update1", "b.update1", "d.update1"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&d}));
  for (Probe* p : {&a, &b, &c}) EXPECT_EQ(p->State, kAlive);  // unlinked, never destroyed

  // The same in the key pass: d unlinks itself; e is still visited.
  Probe e("e", true);
  d.KeyInputOn = true;
  d.onKey = [&] { scene.RemoveObject(&d); };
  scene.AddObject(&e);
  Trace.clear();
  scene.KeyPass();
  EXPECT_EQ(Trace, (std::vector<std::string>{"d.key", "e.key"}));
  EXPECT_EQ(Members(scene), (std::vector<TGENBase2DSceneObject*>{&e}));
}

TEST_F(Scene, ActiveSceneSwitches) {
  TGEN2DScene a, b;
  Probe pa("pa"), pb("pb");
  a.AddObject(&pa);
  b.AddObject(&pb);
  SetActiveScene(&a);
  EXPECT_EQ(a.Previous, nullptr);
  SetActiveScene(&b);
  EXPECT_EQ(b.Previous, &a);
  SetActiveScene(b.Previous);  // back to A, as it was
  EXPECT_EQ(ActiveScene, &a);
  EXPECT_EQ(a.Previous, &b);
  EXPECT_EQ(Members(a), (std::vector<TGENBase2DSceneObject*>{&pa}));
  SetActiveScene(&a);  // A while A is active: A is its own previous
  EXPECT_EQ(a.Previous, &a);
  EXPECT_EQ(ActiveScene, &a);
}

TEST_F(Scene, SwitchDuringTheKeyPassGivesTheNewSceneTheRestOfTheFrame) {
  TGEN2DScene menu, game;
  Probe button("button", true, true), after("after", true, true), field("field", true, true);
  button.onKey = [&] { SetActiveScene(&game); };
  menu.AddObject(&button);
  menu.AddObject(&after);
  game.AddObject(&field);
  SetActiveScene(&menu);
  Frame(9);
  // The key pass ends on the menu; mouse, update and draw already run on the game.
  EXPECT_EQ(Trace, (std::vector<std::string>{"button.key", "after.key", "field.mouse",
                                             "field.update9", "field.draw"}));
  EXPECT_EQ(game.Previous, &menu);

  ActiveScene = nullptr;  // no active scene: every hook does nothing
  Trace.clear();
  Frame(1);
  EXPECT_TRUE(Trace.empty());
}
