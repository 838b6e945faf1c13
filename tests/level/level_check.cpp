/*
 * Loads a level and gathers what would keep it from being played: a load error, a missing hero,
 * finish zone or score marker, or a pit with no death zone beneath it. A failed load ends the
 * check at once; otherwise each rule adds its own lines, so one level can report several problems.
 * The pit rule casts rays straight down through the physics world, and runs only when a hero was
 * found, because his width decides which gaps count.
 */
#include "level/level_check.h"

#include <algorithm>
#include <cstdio>
#include <typeindex>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/content/project_settings.h"
#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/tiled/tilemap_layer.h"
#include "game/score/score_item.h"

namespace level_test {

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

bool HasTriggerCollider(const eng::GameObject& o) {
  for (const auto& c : o.components()) {
    auto* collider = dynamic_cast<const eng::Collider2D*>(c.get());
    if (collider != nullptr && collider->isTrigger) return true;
  }
  return false;
}

// Anything tagged as the finish or carrying the finish-zone component, once that exists.
bool IsFinishZone(const eng::Engine& engine, const eng::GameObject& o) {
  if (o.CompareTag(engine.project().TagIndex("Finish"))) return true;
  for (const auto& c : o.components()) {
    // typeid on the dereferenced component gives its real class, not the base. Finding the type by
    // its registered name spares this code the class's header.
    const eng::TypeInfo* type = engine.types().Find(std::type_index(typeid(*c)));
    if (type != nullptr && type->name == "WinZoneController") return true;
  }
  return false;
}

struct MapExtent {
  float width = 0, height = 0;
};

MapExtent ExtentOf(const eng::Engine& engine) {
  MapExtent e;
  for (const eng::GameObject* o : engine.objects()) {
    if (auto* layer = o->GetComponent<eng::TilemapLayer>()) {
      e.width = std::max(e.width, layer->width * layer->tileSize.x);
      e.height = std::max(e.height, layer->height * layer->tileSize.y);
    }
  }
  return e;
}

// Walks down the column past every collider that is not a death zone; true when one is found.
bool DeathZoneUnder(eng::Engine& engine, float x, float top) {
  auto& physics = *engine.system<eng::PhysicsWorld>();
  const int deadZone = engine.project().TagIndex("DeadZone");
  eng::Vec2 from{x, top};
  // Bounds the walk: a column with 64 hits and no death zone among them counts as having none.
  for (int i = 0; i < 64; ++i) {
    // The length makes each ray end at y -2, wherever it starts. Triggers on every layer have to
    // count, since a death zone is itself a trigger.
    auto hit = physics.Raycast(from, {0.0f, -1.0f}, from.y + 2.0f, eng::LayerMask::Everything(),
                               eng::QueryTriggers::Count);
    if (!hit) return false;
    const eng::GameObject& o = hit.collider->gameObject();
    if (hit.collider->isTrigger && o.CompareTag(deadZone)) return true;
    // Starting again at the hit point could meet the same surface, so the next ray begins a little
    // below it.
    from.y = hit.point.y - 0.01f;
  }
  return false;
}

// A run of columns with no ground from the map's top to its bottom, wider than the hero, needs a
// death zone under every part of it.
void CheckPits(eng::Engine& engine, const std::string& level, float heroWidth, std::vector<std::string>& out) {
  MapExtent map = ExtentOf(engine);
  // Without this a map of no width would skip the loop below and pass with no ground at all.
  if (map.width <= 0) {
    out.push_back(level + ": no tile layer, so no ground");
    return;
  }
  auto& physics = *engine.system<eng::PhysicsWorld>();
  const eng::LayerMask ground = eng::LayerMask::Of(engine.project().LayerIndex("Ground"));
  const float step = 0.04f;
  const float top = map.height + 1.0f;
  auto groundAt = [&](float x) {
    // Triggers are ignored because the hero cannot stand on them.
    return static_cast<bool>(physics.Raycast({x, top}, {0.0f, -1.0f}, top + 2.0f, ground, eng::QueryTriggers::Ignore));
  };
  // Samples sit in the middle of columns 0.04 wide: 0.02, 0.06, 0.10 and so on.
  float x = step / 2;
  while (x < map.width) {
    if (groundAt(x)) {
      x += step;
      continue;
    }
    const float start = x;
    while (x < map.width && !groundAt(x)) x += step;
    const float end = x - step;
    // Each sample stands for a whole column, hence the added step: samples from 6.42 to 7.34 make
    // a pit 0.96 wide. A gap exactly as wide as the hero is let pass.
    if (end - start + step <= heroWidth) continue;
    // The quarter step absorbs rounding in the repeated additions, which could otherwise drop the
    // last column.
    for (float c = start; c <= end + step / 4; c += step) {
      if (!DeathZoneUnder(engine, c, top)) {
        out.push_back(level + ": the pit from x " + Num(start) + " to " + Num(end) + " has no death zone under x " +
                      Num(c));
        // One line per pit is enough; the outer loop goes on to the next pit.
        break;
      }
    }
  }
}

}  // namespace

bool HasScoreMarker(const eng::Engine& engine) {
  for (const eng::GameObject* o : engine.objects())
    if (o->GetComponent<game::ScoreItem>() != nullptr) return true;
  return false;
}

std::vector<std::string> CheckLevel(eng::Engine& engine, const std::string& name) {
  const std::string level = "levels/" + name + ".tmj";
  std::vector<std::string> out;
  std::string error;
  if (!engine.LoadSceneNow(name, &error)) {
    out.push_back(level + ": does not load: " + error);
    return out;
  }
  const int player = engine.project().TagIndex("Player");
  const eng::GameObject* hero = nullptr;
  bool finish = false;
  for (const eng::GameObject* o : engine.objects()) {
    // The first match is kept. A Player object without a box is passed over, since the box gives
    // the width for the pit rule.
    if (hero == nullptr && o->CompareTag(player) && o->GetComponent<eng::BoxCollider2D>() != nullptr) hero = o;
    if (IsFinishZone(engine, *o)) {
      if (HasTriggerCollider(*o)) {
        finish = true;
      } else {
        // If no other finish zone has a trigger, the level also gets the "no finish zone" line
        // below.
        out.push_back(level + ": object '" + o->name + "': a finish zone without a trigger area");
      }
    }
  }
  if (hero == nullptr) out.push_back(level + ": no hero (an object tagged Player with a box collider)");
  if (!finish) out.push_back(level + ": no finish zone");
  if (!HasScoreMarker(engine)) out.push_back(level + ": no score marker (ScoreItem) on any star or enemy");
  if (hero != nullptr) {
    const auto* box = hero->GetComponent<eng::BoxCollider2D>();
    CheckPits(engine, level, box->size.x * hero->lossyScale().x, out);
  }
  return out;
}

}  // namespace level_test
