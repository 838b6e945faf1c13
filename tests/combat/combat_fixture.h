#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/physics/box_collider_2d.h"
#include "game/combat/player_bullet.h"
#include "game/combat/pools.h"
#include "game/player/health_behavior.h"
#include "support/log_capture.h"
#include "support/test_engine.h"

namespace combat_test {

// Health that remembers each hit and whether a hit effect was already playing when it came.
class RecordingHealth : public game::HealthBehavior {
 public:
  std::vector<int> hits;
  bool effectPlayingAtHit = false;
  void TakeDamage(int damage) override {
    hits.push_back(damage);
    for (eng::GameObject* o : engine().objects()) {
      if (o->name == "BulletHitEffect" && o->activeInHierarchy()) effectPlayingAtHit = true;
    }
  }
};

// The shipped project (tags, layers, collision matrix) and the shipped bullet and effect
// templates, in pools placed the way the level's base scene places them. One frame of 0.02 s is
// one physics step.
class CombatTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    engine_ = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  }

  eng::Engine& engine() { return *engine_; }

  template <class Pool>
  Pool& AddPool(const std::string& templatePath, int size, const std::string& name = "Pools") {
    eng::GameObject& o = engine_->CreateObject(name);
    Pool& pool = o.AddComponent<Pool>();
    pool.size = size;
    pool.templateObject = engine_->assets().Template(templatePath);
    return pool;
  }
  void AddStandardPools() {
    AddPool<game::PlayerBulletPool>("templates/PlayerBullet.json", 2);
    AddPool<game::EnemyBulletPool>("templates/EnemyBullet.json", 2);
    AddPool<game::PlayerBulletHitEffectPool>("templates/BulletHitEffect.json", 2);
  }

  // A solid box of the given tag and layer, centred at x on the line y = 0.
  eng::GameObject& Target(const char* name, float x, const char* tag, const char* layer = "Default") {
    eng::GameObject& o = engine_->CreateObject(name);
    o.localPosition = {x, 0.0f, 0.0f};
    o.SetTag(engine_->project().TagIndex(tag));
    o.SetLayer(engine_->project().LayerIndex(layer));
    o.AddComponent<eng::BoxCollider2D>().size = {0.2f, 0.4f};
    return o;
  }

  int CountActive(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : engine_->objects()) n += o->name == name && o->activeInHierarchy() ? 1 : 0;
    return n;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : engine_->objects()) n += o->name == name ? 1 : 0;
    return n;
  }
  eng::GameObject* FirstActive(const std::string& name) const {
    for (eng::GameObject* o : engine_->objects()) {
      if (o->name == name && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(kStep);
  }

  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace combat_test
