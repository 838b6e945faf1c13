#pragma once
#include <string>

#include "engine/audio/clip_data.h"

namespace eng {

// Where sound goes: a fixed set of voices that play uploaded clips. The OpenAL Soft device, its
// loopback (rendering into memory) and the silent null output all look the same from above.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual std::string name() const = 0;
  virtual bool silent() const { return false; }
  virtual int voiceCount() const = 0;

  // Makes the clip playable here; false when the output refuses it.
  virtual bool Upload(ClipData& clip) = 0;
  // Frees what Upload made for the clip (the clip is going).
  virtual void Release(ClipData& /*clip*/) {}
  // Whether clips need their samples decoded at all (a silent output plays lengths alone).
  virtual bool NeedsSamples() const { return true; }
  // Whether a clip's samples must stay in memory after Upload (not once the output copied them).
  virtual bool NeedsSamplesAfterUpload() const { return true; }
  // Whether Start plays a clip that streams from its file (ClipData::streamed).
  virtual bool Streams() const { return false; }

  // Starts `voice` on `clip` from its beginning, replacing whatever it played.
  virtual void Start(int voice, const ClipData& clip, bool loop, float pitch, float gain) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  // True once a started voice has played to the end of a clip that does not loop.
  virtual bool Finished(int voice) const = 0;
  // Seconds into the clip.
  virtual double Position(int voice) const = 0;

  // Pauses the whole device where the platform can (the voices keep their own state).
  virtual void PauseDevice(bool paused) = 0;
  // Called once a frame with the real time that passed; outputs that do not play in real time
  // use it to move their voices on.
  virtual void Advance(double /*seconds*/) {}
};

}  // namespace eng
