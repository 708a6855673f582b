// game_particles: the particle system of a scene and its three sprite kinds (spark, white
// dust, ember); it also carries the score pop-ups (game_cursor.h). Positions are scene
// coordinates, times ticks of 0.1 ms; a particle's Life is in tenths of a second.
//
// Particles are created and die in large numbers (a whole-field piece adds about eighteen a
// frame, menus a ring of embers every update), so the system keeps them in a pool of
// fixed-size slots that is reused: no allocation per particle once the pool has grown, and
// the creation order is an array of slot pointers compacted in order while the update walks
// it. Sprites are drawn in batches (one vertex array per texture, additive blending) that
// give the same pixels as one quad per particle; a pop-up in the list ends the batches before
// it, so what overlaps is layered exactly as in creation order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Math3D.h"
#include "gen2DScene.h"
#include "genDraw.h"

// The shared layout and motion of the three sprite kinds. A sprite moves Direction x Speed / 2
// scene units per second, Speed changes by SpeedChange / 2 per second (it may turn negative,
// which reverses the motion), and its red, green and blue fall with Life / InitLife.
class TParticle : public TGENBase2DSceneObject {
 public:
  // Life falls by e / 1000; below 0 the particle is dead (it still moves in that update).
  void Update(uint32_t e) final;

  float Life = 0;
  float InitLife = 0;
  float Speed = 0;
  TVector3 Direction{0, 0, 0};
  float SpeedChange = 0;
  TVector4 InitColour{1, 1, 1, 1};

 protected:
  TParticle() = default;
};

// Spark: texture `sparticle`, 5 x 5, 0.5 to 1.4 s, fast and quickly reversing.
class TBallSplashParticle : public TParticle {
 public:
  TBallSplashParticle(const TVector4& colour, float x, float y);
};

// White dust: texture `detpart`, square on screen, Life RandomInt(n) + 1.
class TDEtParticle : public TParticle {
 public:
  TDEtParticle(int32_t n, float x, float y);
};

// Ember: texture `tpart`, 1 to 3 units, 0.3 to 1.2 s, mostly rising.
class TFireParticle : public TParticle {
 public:
  TFireParticle(const TVector4& colour, float x, float y);
};

// Quads of additive sprites gathered per texture (and by whether they cross the screen's edge),
// drawn with one call per run. The vertex data is plain arrays, built without drawing; only
// Flush draws.
class TSpriteBatch {
 public:
  // Colours are clamped to 0..1 as GL clamps a current colour.
  using Vertex = TSpriteVertex;
  // Quads that reach beyond the screen's edge get runs of their own: software GL takes its
  // slow clipping path for a whole draw when any of its quads needs clipping (about half the
  // submission cost of a whole-picture frame's sparks). Additive blending makes the order of
  // runs invisible.
  struct Run {
    TGLName texture;
    bool crossesEdge;
    std::vector<Vertex> vertices;  // four per quad: top-left, top-right, bottom-right, bottom-left
  };

  void Add(const TParticle& p);
  bool Empty() const;
  // Draws every run with additive blending, then goes back to alpha blending and empties the
  // runs, keeping their storage.
  void Flush();
  const std::vector<Run>& Runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
  size_t used_ = 0;  // runs_[0..used_) hold quads; later ones are kept for reuse
};

class TParticleSystem : public TGENBase2DSceneObject {
 public:
  explicit TParticleSystem(TGEN2DScene& scene);  // appends itself to the scene
  ~TParticleSystem() override;

  void Draw() override;
  // Updates every particle in creation order; one that is dead afterwards is destroyed at
  // once and the walk goes on with the one that followed it.
  void Update(uint32_t e) override;

  void EmitSplash(int32_t count, const TVector4& colour, float x, float y);  // none if <= 0
  void EmitFire(const TVector4& colour, float x, float y);
  void EmitDet(int32_t n, float x, float y);  // n >= 1
  // Only while the option ShowPopups is on; otherwise nothing, not even a random draw.
  void EmitScorePopup(int32_t value, uint8_t kind, float x, float y);

  // The live particles, in creation order.
  size_t Count() const { return order_.size(); }
  TGENBase2DSceneObject& At(size_t i) const;
  void Clear();  // destroys every particle (tests and scene shut-down)

 private:
  struct Slot;
  template <class T, class... Args>
  void Spawn(Args&&... args);
  void Release(Slot* s);

  std::vector<Slot*> order_;
  Slot* free_ = nullptr;
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  TSpriteBatch batch_;
};

// The play screen's particle system, which every emitter of the field, its balls, lines and
// pieces uses; null while no play screen is built.
extern TParticleSystem* ParticleSys;
