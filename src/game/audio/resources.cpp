#include "game/audio/resources.h"

#include <string>

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "game/audio/sound_random.h"

namespace game {

void EnemyResources::DoAwake() {
  random_ = SoundRandom(*this);
  // Nothing could be drawn from an empty list; say so at load rather than at the first hit.
  const char* empty = enemyHit.empty() ? "enemyHit" : (enemyDeath.empty() ? "enemyDeath" : nullptr);
  if (empty != nullptr) {
    engine().log().Error("EnemyResources on '" + gameObject().Path() + "': the list " + empty +
                         " holds no clip; enemies will be silent");
  }
}

const eng::AudioClip& EnemyResources::Pick(const std::vector<eng::AudioClip>& clips) {
  static const eng::AudioClip kNone;
  if (clips.empty()) return kNone;
  return clips[static_cast<std::size_t>(random_.Range(0, static_cast<int>(clips.size())))];
}

}  // namespace game
