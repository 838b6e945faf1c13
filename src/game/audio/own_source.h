#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// A fresh source on the component's own object: every audio component plays on one of its own,
// whatever content put in `_audio`, so its sounds never cut off another component's.
inline eng::Ref<eng::AudioSource> AddOwnSource(eng::Component& owner) {
  return eng::Ref<eng::AudioSource>(&owner.gameObject().AddComponent<eng::AudioSource>());
}

}  // namespace game
