#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/content/field_traits_fwd.h"
#include "engine/core/data_asset.h"
#include "engine/core/math.h"

namespace eng {

enum class TimelineTrackKind { Position, Activation, Text };

template <>
struct EnumNames<TimelineTrackKind> {
  static constexpr std::pair<const char*, TimelineTrackKind> values[] = {
      {"position", TimelineTrackKind::Position},
      {"activation", TimelineTrackKind::Activation},
      {"text", TimelineTrackKind::Text},
  };
};

struct TimelineKey {
  using ContentStruct = void;
  float time = 0.0f;
  Vec2 position;
};

// A stretch of a track: the object is active, or the text is shown, from start until end.
struct TimelineClip {
  using ContentStruct = void;
  float start = 0.0f;
  float end = 0.0f;
  std::string text;
};

// A position track moves its object through its keys (linear between them, x and y only); an
// activation track keeps its object active inside its clips and inactive outside; a text track
// shows each clip's text inside it and an empty string outside.
struct TimelineTrack {
  using ContentStruct = void;
  std::string name;
  TimelineTrackKind kind = TimelineTrackKind::Position;
  std::vector<TimelineKey> keys;
  std::vector<TimelineClip> clips;
};

// A scripted sequence as content. The objects it drives are bound per scene by the TimelinePlayer,
// track by track.
class Timeline : public DataAsset {
 public:
  std::vector<TimelineTrack> tracks;
  float duration = 0.0f;  // 0: up to the last key or clip end

  // Checks the order of keys and clips; throws ContentError naming the field.
  void OnLoaded() override;

  Vec2 PositionAt(const TimelineTrack& track, double time) const;
  // The clip covering a time, or null.
  const TimelineClip* ClipAt(const TimelineTrack& track, double time) const;
};

}  // namespace eng
