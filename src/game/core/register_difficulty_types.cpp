/*
 * Registers DifficultyController with its _settings field; RegisterCoreTypes calls this as its
 * last step.
 */
#include "engine/content/type_builder.h"
#include "game/core/difficulty_controller.h"

namespace game {

void RegisterDifficultyTypes(eng::TypeRegistry& registry) {
  registry.Component<DifficultyController>("DifficultyController").Field("_settings", &DifficultyController::_settings);
}

}  // namespace game
