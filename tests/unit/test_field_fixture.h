// A field in play without window, GL or sound: fresh game state, a fixed seed, a 4:3 aspect,
// the play screen's particle system and a field with the four borders and no balls.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game_ball.h"
#include "game_field.h"
#include "game_particles.h"
#include "game_pieces.h"
#include "game_pictures.h"
#include "play_screen.h"
#include "game_options.h"
#include "game_splitline.h"
#include "game_state.h"
#include "genGLRender.h"
#include "genInput.h"
#include "genUtils.h"
#include "seeded_round.h"

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetInput();
    AspectFactor = 0.75;
    ShowPopups = true;
    AutoContinue = true;
    ClearPictures();
    GamePicture = 0;
    particles_ = std::make_unique<TParticleSystem>(scene_);
    ParticleSys = particles_.get();
    field_ = std::make_unique<TField>();
    SeedField(*field_, 12345);
    field_->SetBorders();
    play_ = std::make_unique<TPlayScreen>(*field_);
    GameRunning = true;
    Lives = 4;
    TimeLeft = 900000;
    WinPercent = 92;
    LineSpeed = 4;
  }
  void TearDown() override {
    play_.reset();
    field_.reset();
    particles_.reset();
    ParticleSys = nullptr;
  }

  TField& field() { return *field_; }
  // The field with its countdown, pause menu and end-of-game panel, as the play screen runs it.
  TPlayScreen& play() { return *play_; }
  TPlayOverlays& overlays() { return play_->Overlays; }
  TParticleSystem& particles() { return *particles_; }

  // A ball of the given size already at cruising speed `speed`, moving along (dx, dy).
  TBALL& AddBall(float x, float y, float dx = 1, float dy = 0, float size = 6, float speed = 1) {
    auto b = std::make_unique<TBALL>();
    b->Owner = field_.get();
    b->X = x;
    b->Y = y;
    b->Dir = Vector3(dx, dy, 0);
    Normalize3(b->Dir);
    b->SetWidth(size);
    b->SetHeight(size);
    b->Speed = speed;
    b->CruiseSpeed = speed;
    field_->Balls.push_back(std::move(b));
    return *field_->Balls.back();
  }

  // A wall as a split line would leave it: at the front of Lines.
  void AddWall(float x1, float y1, float x2, float y2) {
    field_->Lines.insert(field_->Lines.begin(), std::make_unique<TLINE>(x1, y1, x2, y2));
  }

  // A growing line started at world (x, y) as a click would start it.
  TDET& Start(bool horizontal, float x, float y) {
    StartLine(*field_, horizontal, x, y);
    return *field_->GrowingLines.back();
  }

  TFreePart& AddPiece(float l, float t, float r, float b) {
    auto p = std::make_unique<TFreePart>(l, t, r, b);
    p->Owner = field_.get();
    field_->Pieces.push_back(std::move(p));
    return *field_->Pieces.back();
  }

  // Pop-ups in creation order, as (kind, text).
  std::vector<std::pair<int, std::string>> Popups() {
    std::vector<std::pair<int, std::string>> out;
    for (size_t i = 0; i < particles_->Count(); ++i)
      if (auto* p = dynamic_cast<TLDEtParticle*>(&particles_->At(i)))
        out.emplace_back(p->Kind, p->Text);
    return out;
  }

 private:
  TGEN2DScene scene_;
  std::unique_ptr<TParticleSystem> particles_;
  std::unique_ptr<TField> field_;
  std::unique_ptr<TPlayScreen> play_;
};
