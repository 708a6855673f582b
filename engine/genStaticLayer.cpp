#include "genStaticLayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gen2DScene.h"
#include "genRenderGL.h"
#include "genRenderPath.h"
#include "genTextures.h"
#include "plat_window.h"

namespace {
// Frames an object's key must hold still before its drawing joins the layer: a fade changes
// it every frame, and building the picture each frame would cost more than drawing.
constexpr int kSettleFrames = 8;

bool enabled = true;
int supported = -1;  // unknown until a context is asked

struct TCandidate {
  TGENBase2DSceneObject* object;
  TLayerPart part;
  size_t keyBegin, keyEnd;
};

// GL state a static part leaves behind, for what draws after it.
struct TAfter {
  TGLName texture;
  float colour[4];
};

// This frame's candidates and the last frame's, to tell which keys hold still.
TLayerKey keys;
std::vector<TCandidate> candidates;
std::vector<TWorldRect> rests;
TGEN2DScene* lastScene = nullptr;
std::vector<const TGENBase2DSceneObject*> lastObjects;
std::vector<float> lastKeys;
std::vector<size_t> lastOffsets;  // key begin of each last candidate, then the end
std::vector<int> stillFor;

// The picture and what it was drawn from.
GLuint framebuffer = 0, picture = 0;
int pictureWidth = 0, pictureHeight = 0;
std::vector<float> frameKey;
std::vector<float> builtKey;
std::vector<const TGENBase2DSceneObject*> builtObjects;
std::vector<TAfter> after;  // one per object in the picture

bool Supported() {
  if (supported >= 0) return supported == 1;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Framebuffer objects are past GL 1.1, which is all some systems' GL library exports
  // (Windows): they are asked of the context. ES has them all.
  const bool fbo = (kGLES || (version && std::atoi(version) >= 3) ||
                    (ext && std::strstr(ext, "GL_ARB_framebuffer_object"))) &&
                   LoadFramebufferCalls();
  GLint r = 0, g = 0, b = 0;
  glGetIntegerv(GL_RED_BITS, &r);
  glGetIntegerv(GL_GREEN_BITS, &g);
  glGetIntegerv(GL_BLUE_BITS, &b);
  supported = fbo && r == 8 && g == 8 && b == 8 ? 1 : 0;
  return supported == 1;
}

void Gather(TGEN2DScene& scene) {
  keys.resize(0);
  candidates.clear();
  rests.clear();
  for (TGENListNode* n = scene.Objects.head; n; n = n->next) {
    auto* o = static_cast<TGENBase2DSceneObject*>(n->item);
    const size_t begin = keys.size();
    const TStaticShare share = o->StaticShare(keys);
    const bool under = std::any_of(rests.begin(), rests.end(),
                                   [&](const TWorldRect& r) { return r.Overlaps(share.area); });
    if (share.part == TLayerPart::None || under) {
      keys.resize(begin);
      break;
    }
    candidates.push_back({o, share.part, begin, keys.size()});
    if (share.part == TLayerPart::Part) rests.push_back(share.restArea);
  }
}

// How many candidates from the bottom have held still long enough.
size_t SettledRun(TGEN2DScene& scene) {
  if (&scene != lastScene) {
    lastScene = &scene;
    lastObjects.clear();
  }
  stillFor.resize(candidates.size(), 0);
  size_t run = candidates.size();
  for (size_t i = 0; i < candidates.size(); ++i) {
    const TCandidate& c = candidates[i];
    const size_t n = c.keyEnd - c.keyBegin;
    const bool same = i < lastObjects.size() && lastObjects[i] == c.object &&
                      lastOffsets[i + 1] - lastOffsets[i] == n &&
                      std::equal(keys.data() + c.keyBegin, keys.data() + c.keyEnd,
                                 lastKeys.begin() + static_cast<long>(lastOffsets[i]));
    stillFor[i] = same ? std::min(stillFor[i] + 1, kSettleFrames) : 0;
    if (stillFor[i] < kSettleFrames && run == candidates.size()) run = i;
  }
  lastObjects.clear();
  lastOffsets.clear();
  for (const TCandidate& c : candidates) {
    lastObjects.push_back(c.object);
    lastOffsets.push_back(c.keyBegin);
  }
  lastOffsets.push_back(keys.size());
  lastKeys.assign(keys.data(), keys.data() + keys.size());
  return run;
}

// Everything the picture of the first `run` candidates depends on.
void MakeFrameKey(size_t run, int width, int height) {
  GLint viewport[4];
  GLfloat projection[16], clear[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  Renderer().Projection(projection);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  frameKey.clear();
  for (GLint v : viewport) frameKey.push_back(static_cast<float>(v));
  frameKey.push_back(static_cast<float>(width));
  frameKey.push_back(static_cast<float>(height));
  frameKey.insert(frameKey.end(), projection, projection + 16);
  frameKey.insert(frameKey.end(), clear, clear + 4);
  frameKey.push_back(static_cast<float>(TextureGeneration()));
  const size_t end = run > 0 ? candidates[run - 1].keyEnd : 0;
  frameKey.insert(frameKey.end(), keys.data(), keys.data() + end);
}

bool SizePicture(int width, int height) {
  if (framebuffer != 0 && width == pictureWidth && height == pictureHeight) return true;
  if (framebuffer == 0) {
    glGenFramebuffers_(1, &framebuffer);
    glGenTextures(1, &picture);
  }
  // Drawing goes on from the binding as it was, never the picture itself.
  const TGLName bound = Renderer().BoundTexture();
  BindTexture(picture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // ES samples a texture whose sides are not powers of two only when it is clamped.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, kRgbaPictureFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glBindFramebuffer_(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
  const bool complete = glCheckFramebufferStatus_(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer_(GL_FRAMEBUFFER, PlatFrameFramebuffer());
  BindTexture(bound);
  pictureWidth = width;
  pictureHeight = height;
  if (!complete) {
    ReleaseStaticLayer();
    supported = 0;
  }
  return complete;
}

bool Build(size_t run, int width, int height) {
  builtObjects.clear();
  if (!SizePicture(width, height)) return false;
  glBindFramebuffer_(GL_FRAMEBUFFER, framebuffer);
  glClear(GL_COLOR_BUFFER_BIT);
  after.resize(run);
  for (size_t i = 0; i < run; ++i) {
    const TCandidate& c = candidates[i];
    if (c.part == TLayerPart::All)
      c.object->Draw();
    else
      c.object->DrawStaticPart();
    after[i].texture = Renderer().BoundTexture();
    Renderer().CurrentColour(after[i].colour);
    builtObjects.push_back(c.object);
  }
  glBindFramebuffer_(GL_FRAMEBUFFER, PlatFrameFramebuffer());
  builtKey = frameKey;
  return true;
}

void Restore(const TAfter& a) {
  BindTexture(a.texture);
  SetColour(a.colour[0], a.colour[1], a.colour[2], a.colour[3]);
}
}  // namespace

bool DrawWithStaticLayer(TGEN2DScene& scene) {
  if (!enabled || !Supported()) return false;
  Gather(scene);
  const size_t run = SettledRun(scene);
  if (run == 0) {
    builtObjects.clear();
    return false;
  }
  int width = 0, height = 0;
  PlatGetClientSize(width, height);
  if (width <= 0 || height <= 0) return false;
  MakeFrameKey(run, width, height);
  const bool current = builtObjects.size() == run && builtKey == frameKey &&
                       std::equal(builtObjects.begin(), builtObjects.end(), candidates.begin(),
                                  [](const TGENBase2DSceneObject* o, const TCandidate& c) {
                                    return o == c.object;
                                  });
  if (!current && !Build(run, width, height)) return false;

  Renderer().CopyPicture(framebuffer, picture, width, height);

  // Each rest starts from the state its own static part left; the first object after the
  // picture from the state the last whole object in it left.
  bool owed = true;
  size_t i = 0;
  for (TGENListNode* n = scene.Objects.head; n; n = n->next, ++i) {
    auto* o = static_cast<TGENBase2DSceneObject*>(n->item);
    if (i < run) {
      owed = candidates[i].part == TLayerPart::All;
      if (owed) continue;
      Restore(after[i]);
      o->DrawRest();
      continue;
    }
    if (owed) Restore(after[run - 1]);
    owed = false;
    o->Draw();
  }
  if (owed) Restore(after[run - 1]);
  return true;
}

void SetStaticLayers(bool on) { enabled = on; }

size_t StaticLayerObjects() { return builtObjects.size(); }

void ReleaseStaticLayer() {
  if (framebuffer != 0) {
    glDeleteFramebuffers_(1, &framebuffer);
    glDeleteTextures(1, &picture);
    Renderer().TexturesDeleted(&picture, 1);
  }
  framebuffer = picture = 0;
  pictureWidth = pictureHeight = 0;
  builtObjects.clear();
  lastScene = nullptr;
  lastObjects.clear();
  supported = -1;
}
