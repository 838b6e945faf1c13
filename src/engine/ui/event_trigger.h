#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_callback.h"

namespace eng {

// Reacts to pointer events on its object with a list of entries, each for one kind of event:
// callbacks bound in content and handlers added in code. Every matching entry runs, in order.
class EventTrigger : public Component {
 public:
  using Handler = std::function<void(const PointerEventData&)>;

  struct Entry {
    using ContentStruct = void;
    PointerEventType eventID = PointerEventType::PointerClick;
    UiCallbackList callback;
    std::vector<Handler> handlers;  // code only

    void AddListener(Handler h) { handlers.push_back(std::move(h)); }
  };

  std::vector<Entry> triggers;

  void Notify(const PointerEventData& data);
};

}  // namespace eng
