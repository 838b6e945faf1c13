#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using type = C;
};

// A handler: a target object and one of its operations. Two handlers are equal when both match,
// so a subscriber unsubscribes with a freshly made equal handler.
template <class... Args>
struct Handler {
  eng::Ref<eng::Object> target;
  void (*call)(eng::Object*, Args...) = nullptr;

  template <auto Method>
  static Handler Of(typename MemberOf<decltype(Method)>::type* target) {
    using T = typename MemberOf<decltype(Method)>::type;
    Handler h;
    h.target = eng::Ref<eng::Object>(static_cast<eng::Object*>(target));
    h.call = [](eng::Object* o, Args... args) { (static_cast<T*>(o)->*Method)(args...); };
    return h;
  }

  friend bool operator==(const Handler& a, const Handler& b) { return a.target == b.target && a.call == b.call; }
};

// An ordered list of handlers owned by a publisher; only the publisher (Owner) raises it.
// Subscribe and unsubscribe replace the list as a whole, so a raise works through the list as it
// stood when it began.
template <class Owner, class... Args>
class Event {
 public:
  using HandlerType = Handler<Args...>;

  void Subscribe(const HandlerType& h) {
    auto next = list_ ? std::make_shared<std::vector<HandlerType>>(*list_) : std::make_shared<std::vector<HandlerType>>();
    next->push_back(h);
    list_ = std::move(next);
  }

  // Removes the last occurrence of an equal handler; nothing changes when there is none.
  void Unsubscribe(const HandlerType& h) {
    if (!list_) return;
    for (auto i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == h) {
        auto next = std::make_shared<std::vector<HandlerType>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
      }
    }
  }

  std::size_t size() const { return list_ ? list_->size() : 0; }

 private:
  friend Owner;

  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<HandlerType>> snapshot = list_;
    if (!snapshot) return;
    for (const HandlerType& h : *snapshot) {
      // A destroyed target is passed over; a component that has not started yet starts first.
      eng::Object* target = h.target.get();
      if (target == nullptr) continue;
      if (auto* c = dynamic_cast<eng::Component*>(target)) c->EnsureStarted();
      h.call(target, args...);
    }
  }

  std::shared_ptr<const std::vector<HandlerType>> list_;
};

}  // namespace game
