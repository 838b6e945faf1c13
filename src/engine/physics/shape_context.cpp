/*
 * Builds Box2D fixtures from shapes given in a collider object's local space. The constructor
 * captures the body object's position and angle and the collider's relative angle and scale; each
 * Add method then converts its points with ToBody, and Attach creates the fixture and records it
 * on the collider.
 */
#include "engine/physics/shape_context.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace eng {

namespace {
constexpr float kMinExtent = 0.001f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

ShapeContext::ShapeContext(Collider2D& collider, b2Body& body, const GameObject& bodyObject)
    : collider_(collider), body_(body), object_(collider.gameObject()) {
  origin_ = bodyObject.position().xy();
  bodyAngle_ = bodyObject.rotation() * kDegToRad;
  relAngle_ = (object_.rotation() - bodyObject.rotation()) * kDegToRad;
  Vec3 s = object_.lossyScale();
  scale_ = {s.x, s.y};
}

// Goes through world space, then undoes the body's position and rotation but not its scale, which
// a Box2D body cannot hold. With the body at (10, 0) turned 90 degrees, world point (10, 2)
// becomes (2, 0).
Vec2 ShapeContext::ToBody(Vec2 local) const {
  Vec2 world = object_.TransformPoint({local.x, local.y, 0.0f}).xy();
  return Rotate(world - origin_, -bodyAngle_);
}

void ShapeContext::Attach(const void* shape) {
  b2FixtureDef def;
  def.shape = static_cast<const b2Shape*>(shape);
  def.isSensor = collider_.isTrigger;
  def.density = 1.0f;
  def.friction = collider_.friction;
  def.restitution = collider_.bounciness;
  def.filter.categoryBits = static_cast<std::uint16_t>(collider_.gameObject().layer());
  def.filter.maskBits = 0xFFFF;
  // Leads from a fixture back to its collider, so the collider must stay at this address while the
  // fixture lives.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
  collider_.fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeContext::AddBox(Vec2 center, Vec2 size) {
  b2PolygonShape box;
  // SetAsBox takes half extents, and a mirrored scale is negative: size 2 at scale -3 gives 3. The
  // minimum keeps a zero size from making a degenerate polygon.
  float hx = std::max(std::abs(size.x * scale_.x) * 0.5f, kMinExtent);
  float hy = std::max(std::abs(size.y * scale_.y) * 0.5f, kMinExtent);
  box.SetAsBox(hx, hy, ToB2(ToBody(center)), relAngle_);
  Attach(&box);
}

void ShapeContext::AddCircle(Vec2 center, float radius) {
  b2CircleShape circle;
  circle.m_p = ToB2(ToBody(center));
  // A Box2D circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale
  // (2, -3) gives 1.5.
  circle.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale_.x), std::abs(scale_.y)), kMinExtent);
  Attach(&circle);
}

void ShapeContext::AddChain(std::span<const Vec2> points, bool loop) {
  if (points.size() < (loop ? 3u : 2u)) return;
  // A mirrored object turns the chain round; keep its solid side where the author put it.
  bool mirrored = (scale_.x < 0.0f) != (scale_.y < 0.0f);
  std::vector<b2Vec2> v;
  v.reserve(points.size());
  for (Vec2 p : points) v.push_back(ToB2(ToBody(p)));
  if (mirrored) std::reverse(v.begin(), v.end());
  // Box2D refuses points closer than its linear slop.
  std::vector<b2Vec2> clean;
  clean.reserve(v.size());
  for (const b2Vec2& p : v) {
    // Measured from the last point kept, not the last one read, so a run of tiny steps is thinned
    // out rather than lost whole.
    if (clean.empty() || b2DistanceSquared(clean.back(), p) > b2_linearSlop * b2_linearSlop) clean.push_back(p);
  }
  // CreateLoop joins the last point to the first itself, so a square listed with its start
  // repeated at the end drops from five points to four.
  if (loop && clean.size() > 1 && b2DistanceSquared(clean.front(), clean.back()) <= b2_linearSlop * b2_linearSlop) {
    clean.pop_back();
  }
  if (clean.size() < (loop ? 3u : 2u)) return;
  b2ChainShape chain;
  if (loop) {
    chain.CreateLoop(clean.data(), static_cast<int32>(clean.size()));
  } else {
    // The neighbours beyond the ends continue the end segments straight: points (0, 0) and (1, 0)
    // give (-1, 0) and (2, 0).
    b2Vec2 prev = clean.front() + (clean.front() - clean[1]);
    b2Vec2 next = clean.back() + (clean.back() - clean[clean.size() - 2]);
    chain.CreateChain(clean.data(), static_cast<int32>(clean.size()), prev, next);
  }
  Attach(&chain);
}

}  // namespace eng
