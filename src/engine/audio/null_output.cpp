/*
 * Simulates playback by arithmetic: Start gives a voice its clip's length, Advance moves the
 * position by elapsed time times pitch, and reaching the length either wraps or finishes the
 * voice.
 */
#include "engine/audio/null_output.h"

#include <cmath>

namespace eng {

NullOutput::NullOutput(int voices) : voices_(static_cast<std::size_t>(voices)) {}

bool NullOutput::Upload(ClipData& clip) {
  clip.uploadedTo = this;
  return true;
}

void NullOutput::Start(int voice, const ClipData& clip, bool loop, float pitch, float gain) {
  voices_[voice] = Voice{State::kPlaying, clip.length(), 0.0, pitch, gain, loop};
}

void NullOutput::Pause(int voice) {
  if (voices_[voice].state == State::kPlaying) voices_[voice].state = State::kPaused;
}

void NullOutput::Resume(int voice) {
  if (voices_[voice].state == State::kPaused) voices_[voice].state = State::kPlaying;
}

void NullOutput::Advance(double seconds) {
  if (devicePaused_) return;
  for (Voice& v : voices_) {
    if (v.state != State::kPlaying) continue;
    v.position += seconds * v.pitch;
    if (v.position < v.length) continue;
    // A looping clip of zero length finishes as well, since fmod by zero would give NaN.
    if (v.loop && v.length > 0.0) {
      // A 2 s clip at 1.9 s, advanced 0.25 s at pitch 2, reaches 2.4 and goes on from 0.4.
      v.position = std::fmod(v.position, v.length);
    } else {
      v.position = 0.0;
      v.state = State::kFinished;
    }
  }
}

float NullOutput::AudibleGain(int voice) const {
  const Voice& v = voices_[voice];
  return v.state == State::kPlaying && !devicePaused_ ? v.gain : 0.0f;
}

}  // namespace eng
