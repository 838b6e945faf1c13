#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class BomberController;

// Sends a bomber on a fixed timer from one side of the hero, at the spawner's height.
class BomberSpawner : public eng::Component {
 public:
  std::vector<float> dist_offset{10.0f, -10.0f};
  eng::Ref<eng::GameObject> _transform;
  float start_delay = 0.0f;
  float spawn_rate = 1.0f;

  void Start() override;

  void DoEvent();

 private:
  eng::Ref<BomberController> _bomber;
};

}  // namespace game
