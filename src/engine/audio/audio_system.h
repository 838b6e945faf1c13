#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/sound_capture.h"
#include "engine/core/subsystem.h"

namespace eng {

class Engine;
class Logger;

// The store keys of the two volume settings, 0 to 100.
inline constexpr const char* kMusicVolumeKey = "music_volume";
inline constexpr const char* kEffectsVolumeKey = "effects_volume";

// The OpenAL Soft device, or the silent null output when headless or when no device opens: the
// game then runs silent rather than failing.
std::unique_ptr<AudioOutput> OpenAudioOutput(bool headless, Logger& log);

// The engine's sound: the player with its sources, the clip cache, the volume settings, and the
// global audio pause. Finished sounds give their voices back at the end of every frame.
class AudioSystem : public Subsystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output);

  AudioPlayer& player() { return player_; }
  ClipCache& clips() { return clips_; }
  // Throws ContentError naming the file when the clip cannot be loaded.
  AudioClip LoadClip(const std::string& contentPath) { return clips_.Load(contentPath); }

  int musicVolume() const { return musicVolume_; }
  int effectsVolume() const { return effectsVolume_; }
  // Applied at once to every source of the kind, and kept in the store.
  void SetMusicVolume(int volume);
  void SetEffectsVolume(int volume);
  // Takes the settings from the store again (after something else changed it).
  void ReadVolumeSettings();

  // Mixes every frame's sound into memory from now on; only a loopback output can (false otherwise).
  bool StartCapture();
  // The sound mixed so far, or null when nothing captures.
  const SoundCapture* capture() const { return capture_.get(); }
  SoundCapture* capture() { return capture_.get(); }

  void JoinFrame(Engine& engine);
  // The "end" phase.
  void EndFrame(Engine& engine);
  // After the new scene is in: the clips the scene before alone named go.
  void OnSceneLoaded() { clips_.ReleaseUnnamed(); }
  void OnAudioPauseChanged(bool paused) {
    gamePaused_ = paused;
    FollowPause();
  }
  // The app went to the background (or lost focus): silent until it is back, without lifting or
  // setting the game's own pause.
  void SetInBackground(bool inBackground) {
    inBackground_ = inBackground;
    FollowPause();
  }

 private:
  void FollowPause() {
    player_.SetPause(inBackground_ ? AudioPause::kAll : gamePaused_ ? AudioPause::kGame : AudioPause::kNone);
  }
  void Apply();

  Engine& engine_;
  AudioPlayer player_;
  ClipCache clips_;
  std::unique_ptr<SoundCapture> capture_;
  bool gamePaused_ = false;
  bool inBackground_ = false;
  int musicVolume_ = 100;
  int effectsVolume_ = 100;
};

}  // namespace eng
