#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace eng {

class Logger;

enum class SoundKind { kEffect, kMusic };

// What the global pause holds: nothing, every source but those that play through the game's own
// pause (the menus' clicks), or everything (the app is away).
enum class AudioPause { kNone, kGame, kAll };

// A logical source, by slot and generation: a stale id reaches nothing.
struct SourceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const SourceId&, const SourceId&) = default;
};

// Logical sources on top of a fixed pool of output voices. A source holds its clip, loop, pitch
// and volume; it takes a voice for its clip when it plays and one more for every one-shot, so
// one-shots overlap each other and the source's own (looped) clip without cutting either.
// A one-shot keeps the pitch it started with; volumes apply at once to everything playing.
// Nothing here allocates once the sources exist.
class AudioPlayer {
 public:
  AudioPlayer(std::unique_ptr<AudioOutput> output, Logger& log);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  AudioOutput& output() { return *output_; }

  SourceId CreateSource();
  void DestroySource(SourceId id);

  // Setting another clip stops the one playing.
  void SetClip(SourceId id, const AudioClip& clip);
  void SetLoop(SourceId id, bool loop);
  void SetPitch(SourceId id, float pitch);
  void SetVolume(SourceId id, float volume);
  void SetKind(SourceId id, SoundKind kind);
  // A source that goes on sounding through the game's pause (not the app's absence).
  void SetThroughPause(SourceId id, bool through);

  // Resumes what a pause held; otherwise starts the clip from its beginning.
  void Play(SourceId id);
  void PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale = 1.0f);
  void Pause(SourceId id);
  void UnPause(SourceId id);
  // Stops the clip and every one-shot of the source.
  void Stop(SourceId id);

  // Something of the source sounds (or would, but for the global pause).
  bool IsPlaying(SourceId id) const;
  // Something of the source is heard now: playing and held by no pause.
  bool IsAudible(SourceId id) const;
  bool IsPaused(SourceId id) const;
  // Seconds into the source's clip; 0 when it is not playing.
  double Time(SourceId id) const;
  int OneShotsPlaying(SourceId id) const;
  // The voice of the source's clip, or -1; and how many voices it holds in all.
  int ClipVoice(SourceId id) const;
  int VoicesOf(SourceId id, int* out, int max) const;

  void SetKindVolume(SoundKind kind, float volume);
  float kindVolume(SoundKind kind) const { return kindVolume_[static_cast<int>(kind)]; }
  // The global pause: the voices it holds (music included) wait until it is lifted. The device
  // itself is paused while nothing is heard.
  void SetPause(AudioPause pause);
  AudioPause pause() const { return pause_; }
  bool paused() const { return pause_ != AudioPause::kNone; }

  // Once a frame: moves a silent output on and frees the voices of finished sounds.
  void Update(double realSeconds);

 private:
  struct Source {
    std::uint32_t generation = 1;
    bool alive = false;
    AudioClip clip;
    bool loop = false;
    float pitch = 1.0f;
    float volume = 1.0f;
    SoundKind kind = SoundKind::kEffect;
    bool throughPause = false;
    int clipVoice = -1;
  };
  struct Voice {
    SourceId owner;
    bool busy = false;
    bool oneShot = false;
    bool paused = false;  // by its source
    bool held = false;    // by the global pause
    float scale = 1.0f;
    std::uint64_t started = 0;
  };

  Source* Find(SourceId id);
  const Source* Find(SourceId id) const;
  bool Playable(const AudioClip& clip) const;
  float GainOf(const Source& s, const Voice& v) const;
  int AcquireVoice();
  void StartVoice(int voice, const Source& s, const AudioClip& clip, bool loop, float pitch);
  void ReleaseVoice(int voice);
  void PauseVoice(int voice);
  void ResumeVoice(int voice);
  void RefreshGains(const Source& s);
  bool Holds(const Voice& v) const;
  void HoldOrRelease(int voice);
  void FollowDevice();

  std::unique_ptr<AudioOutput> output_;
  Logger& log_;
  std::vector<Source> sources_;
  std::vector<std::uint32_t> freeSources_;
  std::vector<Voice> voices_;
  float kindVolume_[2] = {1.0f, 1.0f};
  AudioPause pause_ = AudioPause::kNone;
  bool devicePaused_ = false;
  bool warnedFull_ = false;
  std::uint64_t startSerial_ = 0;
};

}  // namespace eng
