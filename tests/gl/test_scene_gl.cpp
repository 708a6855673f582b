/*
 * Paints a quad directly, then reads back pixels, the texture binding and the current colour to
 * check the scene hook's clearing and the GL state left by the base Draw.
 */
#include <GL/gl.h>

#include "gen2DScene.h"
#include "gl_fixture.h"

namespace {
// Draws a full-window quad in its colour through the base Draw, like any derived object.
class Plate : public TGENBase2DSceneObject {
 public:
  void Draw() override {
    TGENBase2DSceneObject::Draw();
    glBegin(GL_QUADS);
    glVertex2f(-50, 50);
    glVertex2f(50, 50);
    glVertex2f(50, -50);
    glVertex2f(-50, -50);
    glEnd();
  }
  void Update(uint32_t) override {}
};

class SceneDraw : public GLTest {
 protected:
  // The scene is a local of its test, so ActiveScene would dangle once the test body returns.
  void TearDown() override { ActiveScene = nullptr; }
};
}  // namespace

TEST_F(SceneDraw, DrawHookClearsUnlessNoClear) {
  TGEN2DScene empty;
  Plate plate;
  plate.Colour = {0, 0, 1, 1};
  plate.Draw();
  SetActiveScene(&empty);
  SceneDrawHook();  // no objects: the frame is still cleared
  EXPECT_TRUE(FrameIsBlack());

  // The first hook wiped the blue; the plate is in no scene, so blue after the next hook can only
  // be left over.
  plate.Draw();
  empty.NoClear = true;
  SceneDrawHook();
  EXPECT_TRUE(NearColour(WorldPixel(0, 0), {0, 0, 255, 255}));
}

TEST_F(SceneDraw, ObjectWithoutTextureKeepsTheBindingAsItWas) {
  GLuint bound = 0;
  glGenTextures(1, &bound);
  glBindTexture(GL_TEXTURE_2D, bound);
  Plate plain;
  plain.Colour = {0.5f, 0.25f, 1, 1};
  plain.Draw();
  GLint now = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &now);
  EXPECT_EQ(static_cast<GLuint>(now), bound);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  // Green is 0.25 here but 1 in GL's initial white, so a match shows Draw set the colour.
  EXPECT_FLOAT_EQ(c[1], 0.25f);

  GLuint other = 0;
  glGenTextures(1, &other);
  Plate textured;
  textured.Texture = other;
  textured.Draw();
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &now);
  EXPECT_EQ(static_cast<GLuint>(now), other);
  glDeleteTextures(1, &bound);
  glDeleteTextures(1, &other);
}
