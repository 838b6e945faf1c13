#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/data_asset.h"

namespace game {

// A weapon's sound as content; kept for the enemy rifle's settings, which build on it.
class WeaponSettings : public eng::DataAsset {
 public:
  eng::AudioClip shoot;
};

}  // namespace game
