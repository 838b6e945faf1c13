/*
 * Fills the view that the autoplayer decides from, using the live world. Look is the entry point:
 * it refreshes the cached references when the scene changes or half a second has passed, then
 * reads the hero, the camera, the ground ahead and whatever is on screen. The cache only says
 * which objects exist; positions and states are read afresh on each call. References can die
 * between surveys, so each is tested before use.
 */
#include "game/bot/bot_eyes.h"

#include <cmath>

#include "engine/content/project_settings.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/combat/enemy_bullet.h"
#include "game/enemies/enemy_health_behavior.h"
#include "game/level/collectibles.h"
#include "game/level/trap.h"
#include "game/level/win_zone_controller.h"
#include "game/player/character.h"

namespace game {

namespace {
constexpr float kSurveyEvery = 0.5f;  // game seconds between looks for newly made objects
constexpr float kProbeFrom = 0.7f;    // the ground rays start this far above the feet...
constexpr float kProbeDepth = 1.9f;   // ...and reach this far down
constexpr float kWallRay = 1.0f;

template <class T>
void Keep(eng::GameObject& o, std::vector<eng::Ref<T>>& into) {
  if (T* c = o.GetComponent<T>()) into.emplace_back(c);
}
}  // namespace

void BotEyes::Forget() {
  hero_ = nullptr;
  body_ = nullptr;
  camera_ = nullptr;
  finish_ = nullptr;
  enemies_.clear();
  shots_.clear();
  traps_.clear();
  pickups_.clear();
  scene_.clear();
}

// Made objects (pooled shots above all) appear during a level, so the survey is repeated now and
// then; the lists keep their capacity, so a repeat allocates nothing once the level has grown.
void BotEyes::Survey(eng::World& engine) {
  // Nothing cached from the old scene may survive, so everything is dropped before the new name is
  // stored; Forget clears the name too.
  if (scene_ != engine.activeScene()) {
    Forget();
    scene_ = engine.activeScene();
    enemies_.reserve(512);
    shots_.reserve(4096);
    traps_.reserve(128);
    pickups_.reserve(256);
    const int ground = engine.project().LayerIndex("Ground");
    ground_ = eng::LayerMask::Of(ground);
  }
  enemies_.clear();
  shots_.clear();
  traps_.clear();
  pickups_.clear();
  for (eng::GameObject* o : engine.objects()) {
    // The hero, camera and finish are looked for only while their reference is empty, so the first
    // match in object order is kept across surveys. The lists are rebuilt each time.
    if (!hero_) {
      if (auto* c = o->GetComponent<Character>()) {
        hero_ = c;
        body_ = c->_rigid;
      }
    }
    if (!camera_) {
      if (auto* c = o->GetComponent<eng::Camera>()) camera_ = c;
    }
    if (!finish_) {
      if (auto* c = o->GetComponent<WinZoneController>()) finish_ = c;
    }
    Keep(*o, enemies_);
    Keep(*o, shots_);
    Keep(*o, traps_);
    Keep(*o, pickups_);
  }
  nextSurvey_ = static_cast<float>(engine.time().time) + kSurveyEvery;
}

// Tests the centre point only, edges included, against the view rectangle that Look must have set
// beforehand.
bool BotEyes::OnScreen(eng::Vec2 p) const {
  return std::fabs(p.x - viewCentre_.x) <= viewHalf_.x && std::fabs(p.y - viewCentre_.y) <= viewHalf_.y;
}

// Casts a row of rays down and one forward, against the ground layer only and ignoring triggers.
// Where nothing is hit, the "no ground" mark or the distance of 1000 stays, as it does for all of
// them without a physics world.
void BotEyes::LookAtGround(eng::World& engine, BotView& view) const {
  auto* physics = engine.system<eng::PhysicsWorld>();
  view.groundAhead.fill(BotView::kNoGround);
  view.wallAhead = 1000.0f;
  if (physics == nullptr) return;
  const float dir = view.Direction();
  const float feet = view.Feet();
  for (int i = 0; i < BotView::kProbes; ++i) {
    const float x = view.hero.x + dir * BotView::kProbeStep * static_cast<float>(i + 1);
    const eng::RaycastHit2D hit =
        physics->Raycast({x, feet + kProbeFrom}, {0.0f, -1.0f}, kProbeDepth, ground_, eng::QueryTriggers::Ignore);
    if (hit) view.groundAhead[static_cast<std::size_t>(i)] = hit.point.y;
  }
  // Cast 0.08 above the feet, so that the floor underfoot is not taken for a wall.
  const eng::RaycastHit2D wall =
      physics->Raycast({view.hero.x, feet + 0.08f}, {dir, 0.0f}, kWallRay, ground_, eng::QueryTriggers::Ignore);
  // Measured from the hero's front rather than his centre: a hit at 0.25 is reported as 0.15.
  if (wall) view.wallAhead = wall.distance - 0.1f;
}

// Returns false when there is no living, active hero, and then leaves the caller's view as it was.
bool BotEyes::Look(eng::World& engine, BotView& view) {
  if (scene_ != engine.activeScene() || static_cast<float>(engine.time().time) >= nextSurvey_) Survey(engine);
  Character* hero = hero_.get();
  if (hero == nullptr || hero->dead || !hero->gameObject().activeInHierarchy()) return false;

  view = BotView{};
  view.time = static_cast<float>(engine.time().time);
  view.hero = hero->gameObject().position().xy();
  if (eng::Rigidbody2D* body = body_.get()) view.velocity = body->velocity();
  view.grounded = hero->_movementSystem && hero->_movementSystem->IsGrounded();
  // With no finish found, a point 100 units to the right stands in. It has to be set before
  // LookAtGround, whose rays follow the direction of the finish.
  view.finishX = finish_ ? finish_->gameObject().position().x : view.hero.x + 100.0f;

  if (eng::Camera* camera = camera_.get()) {
    viewCentre_ = camera->gameObject().position().xy();
    // The orthographic size is half the view's height: 1.8 at an aspect of 16:9 gives a half width
    // of 3.2, the same rectangle as the fallback below.
    viewHalf_ = {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
  } else {
    viewCentre_ = view.hero;
    viewHalf_ = {3.2f, 1.8f};
  }
  LookAtGround(engine, view);

  for (const auto& ref : enemies_) {
    const EnemyHealthBehavior* enemy = ref.get();
    if (enemy == nullptr || enemy->Health() <= 0 || !enemy->gameObject().activeInHierarchy()) continue;
    const eng::Vec2 p = enemy->gameObject().position().xy();
    if (OnScreen(p)) view.enemies.Add({p, {}});
  }
  for (const auto& ref : shots_) {
    const EnemyBullet* shot = ref.get();
    if (shot == nullptr || !shot->alive || !shot->gameObject().activeInHierarchy()) continue;
    const eng::Vec2 p = shot->gameObject().position().xy();
    if (OnScreen(p)) view.shots.Add({p, shot->velocity});
  }
  for (const auto& ref : traps_) {
    const Trap* trap = ref.get();
    if (trap == nullptr || !trap->gameObject().activeInHierarchy() || !trap->_transform) continue;
    const eng::Vec2 from = trap->_transform->position().xy();
    // Only beams that fall across the path stand in the way; a level's beams hang down.
    if (std::fabs(trap->dir.y) < std::fabs(trap->dir.x)) continue;
    // The beam's end lies dist along its direction, which may point up or down, hence the sorting:
    // from y 2, straight down for 3, gives top 2 and bottom -1.
    const eng::Vec2 to = from + trap->dir.Normalized() * trap->dist;
    const float bottom = std::fmin(from.y, to.y);
    const float top = std::fmax(from.y, to.y);
    // The emitter may hang above the view while its beam crosses it.
    if (std::fabs(from.x - viewCentre_.x) > viewHalf_.x || bottom > viewCentre_.y + viewHalf_.y ||
        top < viewCentre_.y - viewHalf_.y) {
      continue;
    }
    // Reported in any state, even off, leaving the reader to judge it, and placed at the emitter's
    // x even if the beam slants.
    view.beams.Add({from.x, bottom, top, trap->CurrentState()});
  }
  for (const auto& ref : pickups_) {
    const Collectibles* item = ref.get();
    if (item == nullptr || item->worked || !item->gameObject().activeInHierarchy()) continue;
    const eng::Vec2 p = item->gameObject().position().xy();
    if (OnScreen(p)) view.pickups.Add({p, {}});
  }
  return true;
}

}  // namespace game
