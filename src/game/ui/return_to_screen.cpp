/*
 * Searches the engine's objects in order and stops after enabling one canvas; an empty name or one
 * without a match changes nothing.
 */
#include "game/ui/return_to_screen.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace game {

void ReturnToScreen(eng::World& engine, const std::string& name) {
  if (name.empty()) return;
  for (eng::GameObject* o : engine.objects()) {
    if (o->name != name || o->markedForDestruction() || !o->activeInHierarchy()) continue;
    if (auto* canvas = o->GetComponent<eng::Canvas>()) {
      canvas->SetEnabled(true);
      return;
    }
  }
}

}  // namespace game
