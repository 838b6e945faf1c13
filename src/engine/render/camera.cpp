/*
 * Moves a camera object after its target and produces the view that is drawn from it. Each late
 * update fades the shake, pushes the centre just far enough to bring the target back to the dead
 * zone's edge, then clamps to the bounds. The shake is kept as strength, total and time left, and
 * is added only when a view is built, so it never feeds back into the following.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace eng {

namespace {
// Repeatable jitter in [-1, 1] from a frame number: the shake never touches the game's random
// sequence, so a run with and without drawing stays the same run.
float Jitter(std::uint64_t frame, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(frame) * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The low 16 bits, 0 to 65535, divide down to 0..2 and shift to -1..1.
  return (h & 0xFFFF) / 32767.5f - 1.0f;
}
}  // namespace

void Camera::Awake() {
  if (RenderSystem* render = engine().system<RenderSystem>()) {
    render->AddCamera(*this);
    aspect_ = static_cast<float>(render->screen().viewWidth()) / Screen::kViewHeight;
  }
}

void Camera::Start() { SnapToTarget(); }

void Camera::SnapToTarget() {
  GameObject* t = target.get();
  Vec3 p = gameObject().position();
  Vec2 c = t != nullptr ? t->position().xy() + targetOffset : p.xy();
  c = Clamp(c);
  gameObject().SetPosition({c.x, c.y, p.z});
}

Vec2 Camera::Clamp(Vec2 c) const {
  if (!useBounds) return c;
  float hh = orthographicSize, hw = orthographicSize * aspect_;
  auto axis = [](float v, float half, float lo, float hi) {
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;  // bounds smaller than the view: centre it
    // With half 3.2 and bounds 0 to 10, the centre stays within 3.2 to 6.8.
    return std::clamp(v, lo + half, hi - half);
  };
  return {axis(c.x, hw, boundsMin.x, boundsMax.x), axis(c.y, hh, boundsMin.y, boundsMax.y)};
}

void Camera::LateUpdate() {
  float dt = engine().time().deltaTime;
  // Runs before the target check, so a shake also fades on a camera that follows nothing.
  if (shakeLeft_ > 0.0f) shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  GameObject* t = target.get();
  if (t == nullptr) return;
  Vec3 p = gameObject().position();
  Vec2 goal = t->position().xy() + targetOffset;
  Vec2 c = p.xy();
  // With the centre at 0, a dead zone of 0.4 and the goal at 1, the centre moves to 0.6.
  if (goal.x > c.x + deadZone.x) c.x = goal.x - deadZone.x;
  if (goal.x < c.x - deadZone.x) c.x = goal.x + deadZone.x;
  if (goal.y > c.y + deadZone.y) c.y = goal.y - deadZone.y;
  if (goal.y < c.y - deadZone.y) c.y = goal.y + deadZone.y;
  c = Clamp(c);
  if (c.x != p.x || c.y != p.y) gameObject().SetPosition({c.x, c.y, p.z});
}

void Camera::Shake(float amplitude, float duration) {
  if (duration <= 0.0f || amplitude <= 0.0f) return;
  // A new shake never weakens one already running.
  float current = shakeTotal_ > 0.0f ? shakeStrength_ * shakeLeft_ / shakeTotal_ : 0.0f;
  // Compared with the faded strength: halfway through a 0.06 shake, 0.02 is ignored while 0.04
  // takes over with its full duration.
  if (amplitude < current) return;
  shakeStrength_ = amplitude;
  shakeTotal_ = duration;
  shakeLeft_ = duration;
}

Vec2 Camera::ShakeOffset() const {
  if (shakeLeft_ <= 0.0f || shakeTotal_ <= 0.0f) return {};
  float a = shakeStrength_ * shakeLeft_ / shakeTotal_;
  std::uint64_t frame = engine().time().frameCount;
  return {Jitter(frame, 1) * a, Jitter(frame, 2) * a};
}

CameraView Camera::View(float viewWidth, float viewHeight) const {
  CameraView v;
  v.center = gameObject().position().xy() + ShakeOffset();
  // CameraView divides by halfHeight, so a size of zero or less falls back to the default.
  v.halfHeight = orthographicSize > 0.0f ? orthographicSize : 1.8f;
  v.viewWidth = viewWidth;
  v.viewHeight = viewHeight;
  return v;
}

}  // namespace eng
