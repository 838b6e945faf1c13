/*
 * Computes world transforms, links objects into a hierarchy and forwards component requests to the
 * engine. World position, scale and rotation come from walking parent_ up to the root on each
 * query, so nothing is cached and a changed local value needs no propagation. The setters for
 * layer, active flag and enabled flag return early when nothing changes. On a committed object
 * they also tell the engine, which runs the enable and disable steps; before that they only store
 * the value for Commit to act on.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"

namespace eng {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r);
  float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::~GameObject() = default;

World& Component::engine() const { return owner_->engine(); }

void Component::EnsureStarted() {
  if (started_ || !activeAndEnabled_ || pendingDestroy_) return;
  // Set before Start, so a nested call from inside it cannot start the component twice.
  started_ = true;
  Start();
}

void GameObject::EnsureStarted() {
  // Index loop: a start step may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->EnsureStarted();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_->committed_) EngineOf(owner_->engine()).RefreshComponent(*this);
}

// The negative rate marks a call that does not repeat; InvokeRepeating passes a rate of its own.
void Component::Invoke(std::string_view op, float delay) { engine().Invoke(*this, op, delay, -1.0f); }
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
  engine().Invoke(*this, op, delay, rate);
}
void Component::CancelInvoke() { engine().CancelInvokes(*this); }
void Component::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { engine().StopRoutines(*this); }

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  if (committed_) world_->Notify(LayerChanged{*this});
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (committed_) EngineOf(*world_).RefreshTree(*this);
}

// Multiplies axis by axis and ignores rotation between levels: a local 2 under parents of 3 and
// 0.5 gives 3.
Vec3 GameObject::ScaleBelowParent() const {
  Vec3 s = localScale;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  }
  return s;
}

float GameObject::RotationBelowParent() const {
  float r = localRotation;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) r += p->localRotation;
  return r;
}

// Scales, then rotates, then offsets; z is only offset. With scale 2, rotation 90 and origin (10,
// 0), local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 scale = lossyScale();
  Vec2 v = Rotate({local.x * scale.x, local.y * scale.y}, rotation());
  Vec3 origin = position();
  return {origin.x + v.x, origin.y + v.y, origin.z + local.z};
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = position();
  Vec3 scale = lossyScale();
  Vec2 v = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
  // An axis scaled to zero has no inverse and gives 0 instead of a division by zero.
  return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f, world.z - origin.z};
}

Vec3 GameObject::PositionBelow(const GameObject& parent) const { return parent.TransformPoint(localPosition); }

void GameObject::SetPositionBelowParent(Vec3 world) { localPosition = parent_->InverseTransformPoint(world); }

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // Both values depend on the old parent, so they are read before the links change.
  Vec3 world = position();
  bool wasActive = activeInHierarchy();
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // Only the position is kept; local rotation and scale stay as they are, so their world values
  // follow the new parent.
  if (keepWorldPosition) SetPosition(world);
  if (committed_ && wasActive != activeInHierarchy()) EngineOf(*world_).RefreshTree(*this);
}

// An empty path gives the object itself. The first child of a matching name is taken without
// backtracking: for "a/b" with two children named a, only the first is searched for b.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : current->children_) {
      if (c->name == part) {
        next = c;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) path = p->name + "/" + path;
  return path;
}

}  // namespace eng
