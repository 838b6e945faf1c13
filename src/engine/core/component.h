#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

class Engine;
class GameObject;
class World;
class Collider2D;
class Routine;

// Which per-phase callbacks and notices a component type overrides, so phases skip the rest.
enum HookBits : std::uint32_t {
  kHookFixedUpdate = 1u,
  kHookUpdate = 2u,
  kHookLateUpdate = 4u,
  kHookTriggerEnter = 8u,
  kHookTriggerStay = 16u,
  kHookTriggerExit = 32u,
};

// Base of every component. Hooks are public so the engine can tell which ones a type overrides.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  World& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between the activation and deactivation steps.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool markedForDestruction() const { return pendingDestroy_; }
  int executionOrder() const { return order_; }
  bool started() const { return started_; }
  // Runs the start step now if this component is live and has not had it yet. Everything that
  // calls into a component from outside its own per-frame steps (key, pointer, trigger and
  // visibility notices, bound callbacks, events, delayed calls, routines, state behaviours and
  // clip events) goes through here first: those can arrive in the frame a component became
  // active, after that frame's start steps ran.
  void EnsureStarted();
  std::uint64_t serial() const { return serial_; }
  // Whether the component's type overrides the callback of a hook bit.
  bool Overrides(HookBits hook) const { return (hooks_ & hook) != 0; }

  template <class T>
  T* GetComponent() const;

  // Delayed calls of an operation registered under `op` for this component's type, in game time.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float rate);
  void CancelInvoke();
  // Runs the routine until its first wait; it then resumes in phase 5 of later frames.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Once, when the component joins the world, whether its object is active or not, before any
  // Awake of that load: room for what the first activation would otherwise take from the heap.
  virtual void Prepare() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 private:
  friend class Engine;
  friend class World;
  GameObject* owner_ = nullptr;
  std::uint32_t hooks_ = 0;
  int order_ = 0;
  std::uint64_t serial_ = 0;
  std::uint64_t activatedFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool activeAndEnabled_ = false;
  bool started_ = false;
  bool pendingDestroy_ = false;
};

// A type sets its execution order with `static constexpr int kExecutionOrder = N;`.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

template <class T>
constexpr std::uint32_t HooksOf() {
  std::uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) bits |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) bits |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), decltype(&Component::OnTriggerEnter2D)>) {
    bits |= kHookTriggerEnter;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), decltype(&Component::OnTriggerStay2D)>) {
    bits |= kHookTriggerStay;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), decltype(&Component::OnTriggerExit2D)>) {
    bits |= kHookTriggerExit;
  }
  return bits;
}

}  // namespace eng
