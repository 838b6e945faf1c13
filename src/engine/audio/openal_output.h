#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/wav_stream.h"

namespace eng {

// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip in memory; a
// streamed clip plays through a few queued buffers refilled from its file once a frame. Every
// voice is non-spatial (at the listener), since the game is 2D.
class OpenAlOutput : public AudioOutput {
 public:
  // The default device; nullptr with the reason in `why` when there is none.
  static std::unique_ptr<OpenAlOutput> OpenDevice(int voices, std::string& why);
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  std::string name() const override { return name_; }
  int voiceCount() const override { return static_cast<int>(sources_.size()); }
  bool Upload(ClipData& clip) override;
  void Release(ClipData& clip) override;
  bool NeedsSamplesAfterUpload() const override { return false; }
  bool Streams() const override { return true; }
  void Start(int voice, const ClipData& clip, bool loop, float pitch, float gain) override;
  void SetLoop(int voice, bool loop) override;
  void SetPitch(int voice, float pitch) override;
  void SetGain(int voice, float gain) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  bool Finished(int voice) const override;
  double Position(int voice) const override;
  void PauseDevice(bool paused) override;
  void Advance(double seconds) override;

 protected:
  OpenAlOutput(ALCdevice* device, std::string name);
  // Creates the context and the voices; false with `why` on failure.
  bool Init(const std::vector<ALCint>& attributes, int voices, std::string& why);
  void MakeCurrent() const;
  ALCdevice* device() const { return device_; }

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string name_;
  std::vector<ALuint> sources_;
  std::vector<ALuint> buffers_;
  std::vector<bool> started_;
  // A voice playing a streamed clip: its reader, its queued buffers and how far it has played.
  struct Stream {
    static constexpr int kBuffers = 4;
    std::unique_ptr<WavStream> reader;
    ALuint buffers[kBuffers] = {};
    std::vector<std::int16_t> chunk;
    const ClipData* clip = nullptr;
    bool loop = false;
    bool ended = false;   // the file has nothing more to queue
    bool paused = false;  // held by Pause, so a stop for want of data is not resumed
    std::size_t playedFrames = 0;  // of the buffers played through and taken off the queue
  };
  // Queues the next stretch of the clip into `buffer`; false at the end (when not looping).
  bool Fill(Stream& stream, ALuint buffer);
  void StartStream(int voice, const ClipData& clip, bool loop);
  void EndStream(int voice);
  std::vector<std::unique_ptr<Stream>> streams_;  // per voice; null when it plays from memory
  void (*pauseDevice_)(ALCdevice*) = nullptr;
  void (*resumeDevice_)(ALCdevice*) = nullptr;
};

// OpenAL Soft's loopback device: the real mixer, rendering into memory on demand instead of to
// a sound card. Used to check what the game actually sounds like.
class LoopbackOutput final : public OpenAlOutput {
 public:
  static std::unique_ptr<LoopbackOutput> Open(int sampleRate, int voices, std::string& why);

  int sampleRate() const { return sampleRate_; }
  // Mixes the next `frames` samples of mono 16-bit output.
  void Render(std::int16_t* out, int frames);

 private:
  LoopbackOutput(ALCdevice* device, int sampleRate);
  int sampleRate_;
  void (*render_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
};

}  // namespace eng
