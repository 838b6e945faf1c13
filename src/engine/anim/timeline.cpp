/*
 * Checks a timeline when it is loaded and answers what a track holds at a given time. The lookups
 * trust the order that loading enforces: they walk keys and clips from the front and stop at the
 * first that fits.
 */
#include "engine/anim/timeline.h"

#include <algorithm>

#include "engine/content/content_error.h"

namespace eng {

void Timeline::OnLoaded() {
  auto fail = [&](const std::string& field, const std::string& what) {
    throw ContentError(assetPath(), "", field, what);
  };
  if (duration < 0.0f) fail("duration", "a duration cannot be negative");
  float end = 0.0f;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const TimelineTrack& track = tracks[t];
    const std::string field = "tracks[" + std::to_string(t) + "]";
    if (track.kind == TimelineTrackKind::Position) {
      if (track.keys.empty()) fail(field + ".keys", "a position track needs at least one key");
      if (!track.clips.empty()) fail(field + ".clips", "a position track has keys, not clips");
    } else if (!track.keys.empty()) {
      fail(field + ".keys", "only position tracks have keys");
    }
    for (std::size_t k = 0; k < track.keys.size(); ++k) {
      const float time = track.keys[k].time;
      // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, time 1 already takes
      // the second of the pair.
      if (time < 0.0f || (k > 0 && time < track.keys[k - 1].time)) {
        fail(field + ".keys[" + std::to_string(k) + "].time", "keys must be in time order, from 0 on");
      }
      end = std::max(end, time);
    }
    for (std::size_t c = 0; c < track.clips.size(); ++c) {
      const TimelineClip& clip = track.clips[c];
      const std::string cfield = field + ".clips[" + std::to_string(c) + "]";
      if (clip.start < 0.0f || clip.end <= clip.start) fail(cfield, "a clip needs 0 <= start < end");
      // Clips may touch: when one ends at 2 and the next starts at 2, neither is refused.
      if (c > 0 && clip.start < track.clips[c - 1].end) fail(cfield + ".start", "clips of a track must not overlap");
      if (track.kind != TimelineTrackKind::Text && !clip.text.empty()) {
        fail(cfield + ".text", "only text tracks show texts");
      }
      end = std::max(end, clip.end);
    }
  }
  // Done after all tracks, when end holds the latest key or clip end; a duration given in content
  // stays as it is.
  if (duration == 0.0f) duration = end;
}

Vec2 Timeline::PositionAt(const TimelineTrack& track, double time) const {
  const auto& keys = track.keys;
  if (keys.empty()) return {};
  // Before the first key the object waits at that key's position, and after the last it stays at
  // the last one.
  if (time <= keys.front().time) return keys.front().position;
  for (std::size_t k = 1; k < keys.size(); ++k) {
    if (time < keys[k].time) {
      const TimelineKey& a = keys[k - 1];
      const TimelineKey& b = keys[k];
      // Here a.time <= time < b.time, so the divisor is above 0. Keys at 1 and 3 with time 1.5
      // give f = 0.25, so x going from 0 to 8 is at 2.
      const float f = static_cast<float>((time - a.time) / (b.time - a.time));
      return {Lerp(a.position.x, b.position.x, f), Lerp(a.position.y, b.position.y, f)};
    }
  }
  return keys.back().position;
}

const TimelineClip* Timeline::ClipAt(const TimelineTrack& track, double time) const {
  for (const TimelineClip& clip : track.clips) {
    // A clip that runs to the very end stays on while the timeline holds there.
    const bool inside = time < clip.end || (clip.end >= duration && time >= duration);
    if (time >= clip.start && inside) return &clip;
  }
  return nullptr;
}

}  // namespace eng
