#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class World;

// A scene object: name, tag, layer, active flag, a transform in a hierarchy, and components.
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {}
  ~GameObject() override;

  std::string name;

  // The engine as the game sees it.
  World& engine() const { return *world_; }

  int tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  bool CompareTag(int tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool markedForDestruction() const { return pendingDestroy_; }
  bool survivesSceneLoads() const { return dontDestroyOnLoad_; }

  // Transform. Rotation is in degrees about z; a negative x scale mirrors.
  Vec3 localPosition;
  Vec3 localScale{1.0f, 1.0f, 1.0f};
  float localRotation = 0.0f;

  // Inline for root objects, which most bodies and sprites are: the physics step and the draw
  // list ask every object each frame.
  Vec3 position() const { return parent_ == nullptr ? localPosition : PositionBelow(*parent_); }
  void SetPosition(Vec3 world) {
    if (parent_ == nullptr) {
      localPosition = world;
    } else {
      SetPositionBelowParent(world);
    }
  }
  Vec3 lossyScale() const { return parent_ == nullptr ? localScale : ScaleBelowParent(); }
  float rotation() const { return parent_ == nullptr ? localRotation : RotationBelowParent(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  GameObject* FindChild(std::string_view path) const;
  std::string Path() const;
  // Runs the start step of each of its live components that has not had it yet: for callers that
  // reach the object's components through it (a state behaviour acts on its machine's object).
  void EnsureStarted();

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->markedForDestruction()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T& AddComponent();

 private:
  friend class Engine;
  friend class World;
  friend class Component;
  Vec3 PositionBelow(const GameObject& parent) const;
  void SetPositionBelowParent(Vec3 world);
  Vec3 ScaleBelowParent() const;
  float RotationBelowParent() const;

  World* world_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t serial_ = 0;
  int tag_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool dontDestroyOnLoad_ = false;
  bool committed_ = false;  // part of the running world (not a staged load or a template)
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (GameObject* c : children_) {
    if (auto* t = c->GetComponentInChildren<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace eng
