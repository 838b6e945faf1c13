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
  Ref(T* target) : presence_(target ? static_cast<const Object*>(target)->presence() : nullptr) {
    RetainPresence(presence_);
  }
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : presence_(other.presence_) { RetainPresence(presence_); }
  Ref(Ref&& other) noexcept : presence_(std::exchange(other.presence_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : presence_(other.presence()) {
    RetainPresence(presence_);
  }
  ~Ref() { ReleasePresence(presence_); }

  Ref& operator=(const Ref& other) {
    if (presence_ != other.presence_) {
      RetainPresence(other.presence_);
      ReleasePresence(presence_);
      presence_ = other.presence_;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      ReleasePresence(presence_);
      presence_ = std::exchange(other.presence_, nullptr);
    }
    return *this;
  }

  T* get() const {
    if (presence_ == nullptr || presence_->target == nullptr) return nullptr;
    return static_cast<T*>(presence_->target);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t != nullptr && "reached through a handle whose target is gone");
    return t;
  }
  T& operator*() const { return *operator->(); }

  // Identity: two handles are equal when they were made from the same object.
  friend bool operator==(const Ref& a, const Ref& b) { return a.presence_ == b.presence_; }

  // Narrowing with a type check; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  Presence* presence() const { return presence_; }
  bool empty() const { return presence_ == nullptr; }

 private:
  Presence* presence_ = nullptr;
};

}  // namespace eng
