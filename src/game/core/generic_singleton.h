#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

// Base of the managers that exist at most once at a time. The first instance registers itself;
// a later one removes its whole scene object on creation and never runs DoAwake.
template <class T>
class GenericSingletonClass : public eng::Component {
 public:
  static inline eng::Ref<T> Instance;

  bool IsDontDestroyOnLoad = false;

  // The on-creation step; concrete singletons work in DoAwake instead.
  void Awake() final {
    if (Instance) {
      engine().Destroy(gameObject());
      return;
    }
    Instance = eng::Ref<T>(static_cast<T*>(this));
    if (IsDontDestroyOnLoad) engine().DontDestroyOnLoad(gameObject());
    DoAwake();
  }

  virtual void DoAwake() {}
};

}  // namespace game
