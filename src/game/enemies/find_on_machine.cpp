/*
 * Builds the error line for a state whose component look-up found nothing.
 */
#include "game/enemies/find_on_machine.h"

#include <string>
#include <typeindex>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

void ReportMissingOnMachine(const eng::Animator& animator, const std::type_info& wanted) {
  eng::World& engine = animator.engine();
  const eng::TypeInfo* type = engine.types().Find(std::type_index(wanted));
  // A type the registry does not know falls back to its type_info name, whose spelling depends on
  // the compiler.
  const std::string name = type != nullptr ? type->name : wanted.name();
  engine.log().Error("state machine on '" + animator.gameObject().Path() + "': its state needs a " + name +
                     " on the object or above it; the state does nothing");
}

}  // namespace game
