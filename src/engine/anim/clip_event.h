#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field_traits_fwd.h"
#include "engine/core/type_registry.h"

namespace eng {

class GameObject;

// A registered operation of a component that a clip calls when its playhead passes a time. In content:
//   {"time": 0.25, "component": "GameManager", "operation": "Pause", "argument": 2, "target": "scene"}
// `time` is in seconds from the clip's start; the component is looked for on the object that plays
// the clip ("target": "self", the default) or is the first live one in the scene ("scene").
struct ClipEvent {
  enum class Target { Self, Scene };

  float time = 0.0f;
  std::string component;
  std::string operation;
  std::optional<int> argument;
  Target target = Target::Self;

  const TypeInfo* type = nullptr;     // resolved when read
  const OperationInfo* op = nullptr;

  // Calls the operation; false when no component of the type is there to call.
  bool Call(GameObject& player) const;
};

// The passes first..last of a step over [from, to) (normalised, 1 per pass) that reach an event
// at `eventTime`; false when none does. A clip that does not loop has its first pass only.
bool PassesOver(double eventTime, bool loop, double from, double to, long long& first, long long& last);

// Calls, in clip order, every event whose time the playhead passed going from `from` up to but not
// including `to`: once per pass, so a step that jumps over an event still calls it, and a step of
// zero (time scale 0) calls nothing. `missing(event)` hears of an event that found no component.
template <class Missing>
void CallPassedEvents(const std::vector<ClipEvent>& events, float length, bool loop, double from, double to,
                      GameObject& player, Missing&& missing) {
  if (events.empty() || !(to > from) || !(length > 0.0f)) return;
  for (const ClipEvent& e : events) {
    long long first = 0;
    long long last = -1;
    if (!PassesOver(static_cast<double>(e.time) / length, loop, from, to, first, last)) continue;
    for (long long pass = first; pass <= last; ++pass) {
      if (!e.Call(player)) {
        missing(e);
        break;
      }
    }
  }
}

template <>
struct FieldTraits<ClipEvent> : PlainCopy<ClipEvent> {
  static void Read(ClipEvent& v, const Json& j, ReadContext& ctx);
  static Json Write(const ClipEvent& v, const WriteContext& w);
};

}  // namespace eng
