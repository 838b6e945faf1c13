#pragma once
#include <memory>
#include <string>

#include "engine/audio/clip_data.h"
#include "engine/content/field_traits_fwd.h"

namespace eng {

// A handle to a loaded clip, shared with the clip cache; an empty one plays nothing. Copying it
// is cheap and never allocates.
class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const ClipData> data) : data_(std::move(data)) {}

  explicit operator bool() const { return data_ != nullptr; }
  const ClipData* data() const { return data_.get(); }
  const std::string& path() const;
  double length() const { return data_ ? data_->length() : 0.0; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const ClipData> data_;
};

// Content names a clip by its path under the content folder ("audio/sfx/shot.wav"), or null.
template <>
struct FieldTraits<AudioClip> : PlainCopy<AudioClip> {
  static void Read(AudioClip& v, const Json& j, ReadContext& ctx);
  static Json Write(const AudioClip& v, const WriteContext& w);
};

}  // namespace eng
