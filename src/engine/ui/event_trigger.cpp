#include "engine/ui/event_trigger.h"

namespace eng {

void EventTrigger::Notify(const PointerEventData& data) {
  EnsureStarted();
  // Index loops: a handler may add entries (or handlers) while we run.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != data.type) continue;
    InvokeAll(triggers[i].callback);
    for (std::size_t h = 0; h < triggers[i].handlers.size(); ++h) triggers[i].handlers[h](data);
  }
}

}  // namespace eng
