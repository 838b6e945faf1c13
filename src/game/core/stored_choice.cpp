/*
 * Logs that a stored value cannot be used, once for each key and value, as FirstRefusal decides.
 */
#include "game/core/stored_choice.h"

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"

namespace game {

void WarnStoredValueRefused(eng::Logger& log, const eng::KeyValueStore& store, const std::string& key, int value,
                            const std::string& why) {
  if (!store.FirstRefusal(key, value)) return;
  // A store without a path still needs a subject for the message.
  const std::string file = store.path().empty() ? std::string("the store") : store.path();
  log.Warning(file + ": " + key + " = " + std::to_string(value) + " " + why + "; the default is used");
}

}  // namespace game
