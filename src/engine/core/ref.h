#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace eng {

// A handle to an object that may die. It tests false once the target is destroyed, is never
// cleared by the destruction, and never reaches a destroyed target.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : slot_(target ? static_cast<const Object*>(target)->handleSlot() : nullptr) {
    RetainHandleSlot(slot_);
  }
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : slot_(other.slot_) { RetainHandleSlot(slot_); }
  Ref(Ref&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : slot_(other.handleSlot()) {
    RetainHandleSlot(slot_);
  }
  ~Ref() { ReleaseHandleSlot(slot_); }

  Ref& operator=(const Ref& other) {
    if (slot_ != other.slot_) {
      RetainHandleSlot(other.slot_);
      ReleaseHandleSlot(slot_);
      slot_ = other.slot_;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      ReleaseHandleSlot(slot_);
      slot_ = std::exchange(other.slot_, nullptr);
    }
    return *this;
  }

  T* get() const {
    if (slot_ == nullptr || slot_->target == nullptr) return nullptr;
    return static_cast<T*>(slot_->target);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t != nullptr && "reached through a handle whose target is gone");
    return t;
  }
  T& operator*() const { return *operator->(); }

  // Identity: two handles are equal when they were made from the same object.
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_; }

  // Narrowing with a type check; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  HandleSlot* handleSlot() const { return slot_; }
  bool empty() const { return slot_ == nullptr; }

 private:
  HandleSlot* slot_ = nullptr;
};

}  // namespace eng
