#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/core/component.h"

namespace eng {

class AudioSystem;
class TypeRegistry;

// A sound source on a scene object: its clip (looped or not), pitch and volume, plus one-shots
// on top. Marked music, it follows the music volume; otherwise the effects volume.
// Marked throughPause, the game's pause does not hold it. It stops when
// its object is deactivated and is freed with it. Without a clip, Play plays nothing.
class AudioSource : public Component {
 public:
  static void RegisterType(TypeRegistry& registry);

  void Play();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const;
  // Playing and heard now: not held by the global pause or the app's absence.
  bool isAudible() const;
  int oneShotsPlaying() const;
  bool isPaused() const;
  double time() const;  // seconds into the clip

  const AudioClip& clip() const { return clip_; }
  void SetClip(const AudioClip& clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool music() const { return music_; }
  void SetMusic(bool music);
  // Heard through the game's pause, as a menu's click must be.
  bool throughPause() const { return throughPause_; }
  void SetThroughPause(bool through);

  // The player's handle, for tests and diagnostics.
  SourceId sourceId() const { return id_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioPlayer* Player() const;
  bool Live() const;

  AudioClip clip_;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  bool music_ = false;
  bool throughPause_ = false;
  bool playOnAwake_ = false;

  AudioSystem* system_ = nullptr;
  SourceId id_;
};

}  // namespace eng
