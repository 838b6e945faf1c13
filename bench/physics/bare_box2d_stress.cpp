/*
 * Drives a Box2D world of patrolling boxes on one ground slab, with bullets kept as plain
 * positions outside it. A step steers the boxes, wraps the bullets, casts rays and advances the
 * world, then moves the bullets and asks the broadphase which boxes they touch. Those pairs are
 * sorted and compared with the last step's to count new touches. The constructor builds the whole
 * scene, and the counters only grow from there.
 */
#include "physics/bare_box2d_stress.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace bare {

namespace {
constexpr std::uint16_t kGround = 0x1;
constexpr std::uint16_t kEnemy = 0x2;
constexpr float kBulletRadius = 0.02f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The first fixture of the mask along the ray.
class FirstHit : public b2RayCastCallback {
 public:
  explicit FirstHit(std::uint16_t mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
    // -1 makes Box2D skip this fixture and go on. Returning the fraction cuts the ray there, so
    // later reports can only be nearer and hit ends as the closest, whatever order the fixtures
    // come in.
    if ((fixture->GetFilterData().categoryBits & mask_) == 0) return -1.0f;
    hit = fixture;
    return fraction;
  }
  b2Fixture* hit = nullptr;

 private:
  std::uint16_t mask_;
};

// The enemies one bullet's circle overlaps.
class BulletQuery : public b2QueryCallback {
 public:
  BulletQuery(int bullet, const b2Transform& xf, std::vector<std::pair<int, int>>& out)
      : bullet_(bullet), xf_(xf), out_(out) {
    circle_.m_radius = kBulletRadius;
  }
  bool ReportFixture(b2Fixture* fixture) override {
    if ((fixture->GetFilterData().categoryBits & kEnemy) == 0) return true;
    // QueryAABB compares the broadphase's enlarged boxes, so a reported fixture may still be clear
    // of the circle; the shape test decides.
    if (b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, xf_, fixture->GetBody()->GetTransform())) {
      out_.emplace_back(bullet_, static_cast<int>(fixture->GetBody()->GetUserData().pointer));
    }
    return true;
  }

 private:
  int bullet_;
  b2Transform xf_;
  b2CircleShape circle_;
  std::vector<std::pair<int, int>>& out_;
};
}  // namespace

Stress::Stress(int enemies, int bullets, int rays, float groundHalfWidth)
    : world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})), rays_(rays), halfWidth_(groundHalfWidth) {
  b2BodyDef groundDef;
  groundDef.position = {0.0f, -0.25f};
  b2Body* ground = world_->CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(groundHalfWidth, 0.25f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundBox;
  groundFixture.friction = 0.4f;
  groundFixture.filter.categoryBits = kGround;
  // Box2D wants each fixture's mask to accept the other's category. Enemies accept only the
  // ground, so they pass through one another.
  groundFixture.filter.maskBits = kEnemy;
  ground->CreateFixture(&groundFixture);

  enemies_.reserve(static_cast<std::size_t>(enemies));
  for (int i = 0; i < enemies; ++i) {
    // Keeps one unit free at each end, the reach of a patrol. With 200 enemies and a half width of
    // 20 the first starts at -19 + 38 * 0.5 / 200 = -18.905, the next 0.19 further.
    float x = -groundHalfWidth + 1.0f + (2.0f * groundHalfWidth - 2.0f) * (static_cast<float>(i) + 0.5f) /
                                            static_cast<float>(enemies);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {x, 0.125f};
    def.fixedRotation = true;
    def.userData.pointer = static_cast<std::uintptr_t>(i);
    b2Body* body = world_->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.08f, 0.12f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    fixture.filter.categoryBits = kEnemy;
    fixture.filter.maskBits = kGround;
    body->CreateFixture(&fixture);
    b2MassData md;
    body->GetMassData(&md);
    // Replaces the mass the density gives, 0.16 * 0.24 = 0.0384.
    md.mass = 1.0f;
    body->SetMassData(&md);
    enemies_.push_back({body, x, i % 2 == 0 ? 1.0f : -1.0f});
  }

  bullets_.reserve(static_cast<std::size_t>(bullets));
  for (int i = 0; i < bullets; ++i) {
    // Only the fraction is kept: bullet 2 gives 1.236, so 0.236 and a y of about 0.072. All
    // heights fall between 0.03 and 0.21, within that of a standing box.
    float spread = static_cast<float>(i) * 0.6180339f;
    spread -= static_cast<float>(static_cast<int>(spread));
    bullets_.push_back({-groundHalfWidth + 2.0f * groundHalfWidth * static_cast<float>(i) / static_cast<float>(bullets),
                        0.03f + 0.18f * spread, i % 2 == 0 ? 6.0f : -6.0f});
  }
  previous_.reserve(4096);
  current_.reserve(4096);
}

// Defined here because the header only declares b2World, and unique_ptr needs the full type to
// delete it.
Stress::~Stress() = default;

int Stress::contacts() const { return world_->GetContactCount(); }

void Stress::Step(float dt) {
  Patrol();
  WrapBullets();
  CastRays();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  MoveBullets(dt);
  CountEnters();
}

void Stress::Patrol() {
  for (Enemy& e : enemies_) {
    float x = e.body->GetPosition().x;
    if (x > e.startX + 1.0f) e.direction = -1.0f;
    if (x < e.startX - 1.0f) e.direction = 1.0f;
    e.body->SetLinearVelocity({0.8f * e.direction, e.body->GetLinearVelocity().y});
  }
}

void Stress::WrapBullets() {
  for (Bullet& b : bullets_) {
    if (b.x > halfWidth_) b.x -= 2.0f * halfWidth_;
    if (b.x < -halfWidth_) b.x += 2.0f * halfWidth_;
  }
}

void Stress::CastRays() {
  if (enemies_.empty()) return;
  for (int k = 0; k < rays_; ++k) {
    const Enemy& e = enemies_[static_cast<std::size_t>(k) % enemies_.size()];
    // The ray starts inside the enemy's own box, which Box2D does not report for a polygon, so an
    // enemy does not see itself.
    b2Vec2 from = e.body->GetPosition();
    bool sight = k % 2 == 0;
    FirstHit cb(sight ? kEnemy | kGround : kGround);
    b2Vec2 to = sight ? from + b2Vec2{3.0f * e.direction, 0.0f} : from + b2Vec2{0.0f, -0.64f};
    world_->RayCast(&cb, from, to);
    ++counters_.rays;
    if (cb.hit != nullptr) ++counters_.rayHits;
  }
}

void Stress::MoveBullets(float dt) {
  for (Bullet& b : bullets_) b.x += dt * b.vx;
}

void Stress::CountEnters() {
  current_.clear();
  for (std::size_t i = 0; i < bullets_.size(); ++i) {
    const Bullet& b = bullets_[i];
    b2Transform xf;
    xf.Set({b.x, b.y}, 0.0f);
    BulletQuery query(static_cast<int>(i), xf, current_);
    b2AABB box;
    box.lowerBound = {b.x - kBulletRadius, b.y - kBulletRadius};
    box.upperBound = {b.x + kBulletRadius, b.y + kBulletRadius};
    world_->QueryAABB(&query, box);
  }
  std::sort(current_.begin(), current_.end());
  // Both sorted: a pair not there last step is an enter.
  std::size_t j = 0;
  // With (1,4), (2,7) before and (1,4), (2,9) now, (1,4) is found again and (2,9) runs past the
  // end, so one hit is added; the lost (2,7) counts for nothing.
  for (const Pair& p : current_) {
    while (j < previous_.size() && previous_[j] < p) ++j;
    if (j == previous_.size() || previous_[j] != p) ++counters_.hits;
  }
  // Hands this step's pairs on for the next comparison and for touchingPairs(); both buffers keep
  // their capacity.
  std::swap(previous_, current_);
}

}  // namespace bare
