/*
 * Creates, moves and draws short-lived sprites. The Emit methods go through Spawn, which takes a
 * slot from the free list, builds the object in it and appends the slot to order_. Update walks
 * that list, returns the slots of dead objects and closes the gaps; Draw walks it again and
 * gathers sprites into batch_, flushing before an object that draws itself. A slot must be either
 * in order_ or on the free list, never in both.
 */
#include "game_particles.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "game_cursor.h"
#include "game_options.h"
#include "genDraw.h"
#include "genGLRender.h"
#include "genSettings.h"
#include "genTextures.h"
#include "genUtils.h"

// ---- Sprite kinds ----------------------------------------------------------------------------

void TParticle::Update(uint32_t e) {
  const float ef = static_cast<float>(e);
  Life -= ef / 1000;
  if (Life < 0) State = kDead;
  // Position uses the speed from before this update; the speed changes afterwards. With e 200 (20
  // ms) and Speed 40, the particle moves 0.4 times Direction and loses 0.2 of Life.
  X += Direction.x * Speed * ef / 20000;
  Y += Direction.y * Speed * ef / 20000;
  Speed += ef * SpeedChange / 20000;
  // Scaling InitColour rather than Colour keeps the fade linear instead of compounding it.
  // InitLife must not be 0; the three constructors give it at least 1. Alpha keeps its starting
  // value.
  const float fade = Life / InitLife;
  Colour.x = InitColour.x * fade;
  Colour.y = InitColour.y * fade;
  Colour.z = InitColour.z * fade;
}

namespace {
// Random numbers are drawn in the order the fields are listed: life, speed, change, direction.
void InitMotion(TParticle& p, float life, float speed, float change) {
  p.Life = life;
  p.InitLife = life;
  p.Speed = speed;
  p.SpeedChange = change;
}

TVector3 RandomSpread() {
  // Separate statements fix the order of the random draws, since C++ leaves the order of
  // evaluating function arguments open. The z value takes no part in the motion, but drawing it
  // still advances the generator.
  const float dx = RandomFloat() - 0.5f;
  const float dy = RandomFloat() - 0.5f;
  return Vector3(dx, dy, RandomFloat());
}

void Place(TParticle& p, const TVector4& colour, float x, float y) {
  p.X = x;
  p.Y = y;
  p.Colour = colour;
  p.InitColour = colour;
}
}  // namespace

TBallSplashParticle::TBallSplashParticle(const TVector4& colour, float x, float y) {
  Texture = GetTexture("sparticle");
  SetWidth(5);
  SetHeight(5);
  const float life = static_cast<float>(RandomInt(10) + 5);
  const float speed = static_cast<float>(RandomInt(50) + 10);
  // The change is negative, so a spark slows, stops and then flies back: with speed 30 and change
  // -60 it stands still after one second.
  const float change = -static_cast<float>(RandomInt(100) + 10);
  InitMotion(*this, life, speed, change);
  Direction = RandomSpread();
  Place(*this, colour, x, y);
}

TDEtParticle::TDEtParticle(int32_t n, float x, float y) {
  Texture = GetTexture("detpart");
  SetWidth(2.5f);
  SetHeight(static_cast<float>(2.5 / AspectFactor));
  // A negative n would turn into a huge range in the cast, hence the lower bound of 1, which gives
  // a Life of exactly 1, or 0.1 s.
  const float life = static_cast<float>(RandomInt(static_cast<uint32_t>(n)) + 1);
  const float speed = static_cast<float>(RandomInt(70) + 10);
  const float change = -static_cast<float>(RandomInt(100) + 50);
  InitMotion(*this, life, speed, change);
  Direction = RandomSpread();
  Place(*this, Vector4(1, 1, 1, 1), x, y);
}

TFireParticle::TFireParticle(const TVector4& colour, float x, float y) {
  Texture = GetTexture("tpart");
  const float w = static_cast<float>(RandomInt(3) + 1);
  SetWidth(w);
  SetHeight(w);
  const float life = static_cast<float>(RandomInt(10) + 3);
  const float speed = static_cast<float>(RandomInt(30) + 5);
  const float change = -static_cast<float>(RandomInt(20) + 5);
  InitMotion(*this, life, speed, change);
  const float dx = (RandomFloat() - 0.5f) / 3;
  Direction = Vector3(dx, 1, RandomFloat());
  Place(*this, colour, x, y);
}

// ---- Batches ---------------------------------------------------------------------------------

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Whether a quad reaches beyond the world's visible area, as TGEN2DRender::Resize projects it.
bool CrossesScreenEdge(float l, float t, float r, float b) {
  const float w = static_cast<float>(GENSettings.cg2DRight);
  const float h = static_cast<float>(GENSettings.cg2DTop);
  // With centring on, a width of 100 is visible from -50 to 50, otherwise from 0 to 100. A quad
  // that just touches the edge does not count as crossing.
  const float x0 = GENSettings.cgCenterXY ? -static_cast<float>(GENSettings.cg2DRight / 2) : 0;
  const float y0 = GENSettings.cgCenterXY ? -static_cast<float>(GENSettings.cg2DTop / 2) : 0;
  return l < x0 || b < y0 || r > x0 + w || t > y0 + h;
}
}  // namespace

void TSpriteBatch::Add(const TParticle& p) {
  const float l = p.X - p.HalfWidth, rt = p.X + p.HalfWidth;
  const float t = p.Y + p.HalfHeight, bt = p.Y - p.HalfHeight;
  const bool crossing = CrossesScreenEdge(l, t, rt, bt);
  Run* run = nullptr;
  // Only runs in use are searched. A texture has at most two of them, one inside the screen and
  // one crossing its edge, so the list stays short.
  for (size_t i = 0; i < used_; ++i)
    if (runs_[i].texture == p.Texture && runs_[i].crossesEdge == crossing) run = &runs_[i];
  if (!run) {
    // Takes over a run left from an earlier flush if there is one, together with its vertex
    // storage. The pointer is taken after emplace_back, which may move the runs.
    if (used_ == runs_.size()) runs_.emplace_back();
    run = &runs_[used_++];
    run->texture = p.Texture;
    run->crossesEdge = crossing;
    run->vertices.clear();
  }
  const float r = Clamp01(p.Colour.x), g = Clamp01(p.Colour.y), b = Clamp01(p.Colour.z),
              a = Clamp01(p.Colour.w);
  run->vertices.push_back({l, t, 0, 1, r, g, b, a});
  run->vertices.push_back({rt, t, 1, 1, r, g, b, a});
  run->vertices.push_back({rt, bt, 1, 0, r, g, b, a});
  run->vertices.push_back({l, bt, 0, 0, r, g, b, a});
}

bool TSpriteBatch::Empty() const { return used_ == 0; }

void TSpriteBatch::Flush() {
  if (used_ == 0) return;
  SetBlend(TBlend::Additive);
  {
    const TSpriteArrays arrays;
    for (size_t i = 0; i < used_; ++i) {
      Run& run = runs_[i];
      arrays.Draw(run.texture, run.vertices.data(), run.vertices.size());  // 0: untextured
      run.vertices.clear();
    }
  }
  // Objects drawn between batches, such as the pop-ups, get alpha blending back.
  SetBlend(TBlend::Alpha);
  used_ = 0;
}

// ---- Particle system ------------------------------------------------------------------------

namespace {
// Each type passed to Spawn must appear in this list and the next. A larger type left out would be
// built beyond the end of its slot's storage.
constexpr size_t kSlotSize =
    std::max({sizeof(TBallSplashParticle), sizeof(TDEtParticle), sizeof(TFireParticle),
              sizeof(TLDEtParticle)});
constexpr size_t kSlotAlign =
    std::max({alignof(TBallSplashParticle), alignof(TDEtParticle), alignof(TFireParticle),
              alignof(TLDEtParticle)});
constexpr size_t kChunkSlots = 512;
}  // namespace

struct TParticleSystem::Slot {
  alignas(kSlotAlign) unsigned char storage[kSlotSize];
  TGENBase2DSceneObject* object;  // the particle built in storage, or null when free
  bool sprite;                    // a TParticle, drawn in batches
  Slot* nextFree;
};

TParticleSystem::TParticleSystem(TGEN2DScene& scene) { scene.AddObject(this); }

// The chunks hold raw storage, so freeing them would not run the destructors of particles still
// alive; Clear does that first.
TParticleSystem::~TParticleSystem() { Clear(); }

template <class T, class... Args>
void TParticleSystem::Spawn(Args&&... args) {
  if (!free_) {
    chunks_.push_back(std::make_unique<Slot[]>(kChunkSlots));
    Slot* chunk = chunks_.back().get();
    // Linking from the back leaves chunk[0] at the head of the list, so a new chunk is handed out
    // from front to back.
    for (size_t i = kChunkSlots; i-- > 0;) {
      chunk[i].nextFree = free_;
      free_ = &chunk[i];
    }
  }
  Slot* s = free_;
  free_ = s->nextFree;
  s->object = new (s->storage) T(std::forward<Args>(args)...);
  s->sprite = std::is_base_of_v<TParticle, T>;
  order_.push_back(s);
}

// Destroys the object through its virtual destructor and puts the slot at the head of the free
// list, so it is the next one reused. The caller must drop the slot from order_, as Clear and
// Update do.
void TParticleSystem::Release(Slot* s) {
  s->object->~TGENBase2DSceneObject();
  s->object = nullptr;
  s->nextFree = free_;
  free_ = s;
}

TGENBase2DSceneObject& TParticleSystem::At(size_t i) const { return *order_[i]->object; }

void TParticleSystem::Clear() {
  for (Slot* s : order_) Release(s);
  order_.clear();
}

void TParticleSystem::Update(uint32_t e) {
  size_t kept = 0;
  // Survivors are written back at kept, which never passes i, so no unread entry is overwritten: A
  // B C D with B dead becomes A C D. The resize below cuts off the stale tail.
  for (size_t i = 0; i < order_.size(); ++i) {
    Slot* s = order_[i];
    if (s->sprite)
      static_cast<TParticle*>(s->object)->TParticle::Update(e);  // no virtual call per sprite
    else
      s->object->Update(e);
    if (s->object->State == kDead)
      Release(s);
    else
      order_[kept++] = s;
  }
  order_.resize(kept);
}

void TParticleSystem::Draw() {
  TGENBase2DSceneObject::Draw();
  for (Slot* s : order_) {
    if (s->object->State != kAlive) continue;
    if (s->sprite) {
      batch_.Add(*static_cast<TParticle*>(s->object));
    } else {
      batch_.Flush();
      s->object->Draw();
    }
  }
  // Sprites that follow the last self-drawing object are still waiting in the batch.
  batch_.Flush();
}

void TParticleSystem::EmitSplash(int32_t count, const TVector4& colour, float x, float y) {
  for (int32_t i = 0; i < count; ++i) Spawn<TBallSplashParticle>(colour, x, y);
}

void TParticleSystem::EmitFire(const TVector4& colour, float x, float y) {
  Spawn<TFireParticle>(colour, x, y);
}

void TParticleSystem::EmitDet(int32_t n, float x, float y) { Spawn<TDEtParticle>(n, x, y); }

void TParticleSystem::EmitScorePopup(int32_t value, uint8_t kind, float x, float y) {
  if (ShowPopups) Spawn<TLDEtParticle>(value, x, y, kind);
}

TParticleSystem* ParticleSys = nullptr;
