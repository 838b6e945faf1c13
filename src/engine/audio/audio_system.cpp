/*
 * Chooses the sound output and ties the AudioPlayer to the stored volumes, the engine's pause and
 * background events, and the frame. Volumes are whole percentages clamped to 0..100 and become
 * gains in Apply. EndFrame updates the player and then, if capturing, advances the capture by the
 * same unscaled time.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_output.h"
#include "engine/audio/openal_output.h"
#include "engine/content/content_files.h"
#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"

namespace eng {
namespace {

constexpr int kVoices = 64;

int Percent(int v) { return std::clamp(v, 0, 100); }

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(bool headless, Logger& log) {
  if (headless) return std::make_unique<NullOutput>(kVoices);
  std::string why;
  if (auto device = OpenAlOutput::OpenDevice(kVoices, why)) {
    log.Info("audio: " + device->name());
    return device;
  }
  log.Warning("audio: " + why + "; the game runs silent");
  return std::make_unique<NullOutput>(kVoices);
}

// Member order matters: clips_ keeps a reference to the output that player_ owns, so player_ is
// declared first, which builds it before the cache and destroys it after.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output)
    : engine_(engine),
      player_(std::move(output), engine.log()),
      clips_(&engine.content(), player_.output(), engine.log()) {
  ReadVolumeSettings();
  // The engine may already be paused by now, and the listener reports later changes alone, so the
  // starting state is read directly.
  gamePaused_ = engine.audioPause();
  FollowPause();
}

void AudioSystem::ReadVolumeSettings() {
  musicVolume_ = Percent(engine_.store().Get(kMusicVolumeKey, 100));
  effectsVolume_ = Percent(engine_.store().Get(kEffectsVolumeKey, 100));
  Apply();
}

void AudioSystem::SetMusicVolume(int volume) {
  musicVolume_ = Percent(volume);
  engine_.store().Set(kMusicVolumeKey, musicVolume_);
  Apply();
}

void AudioSystem::SetEffectsVolume(int volume) {
  effectsVolume_ = Percent(volume);
  engine_.store().Set(kEffectsVolumeKey, effectsVolume_);
  Apply();
}

// Sends both gains whichever volume changed; a setting of 25 becomes a gain of 0.25.
void AudioSystem::Apply() {
  player_.SetKindVolume(SoundKind::kMusic, static_cast<float>(musicVolume_) / 100.0f);
  player_.SetKindVolume(SoundKind::kEffect, static_cast<float>(effectsVolume_) / 100.0f);
}

bool AudioSystem::StartCapture() {
  auto* loopback = dynamic_cast<LoopbackOutput*>(&player_.output());
  if (loopback == nullptr) return false;
  // A second call keeps the running capture, and what it has mixed, and still returns true.
  if (!capture_) capture_ = std::make_unique<SoundCapture>(*loopback);
  return true;
}

void AudioSystem::JoinFrame(Engine& engine) {
  engine.JoinPhase("end", [this](Engine& e) { EndFrame(e); });
  engine.Listen<AudioPauseChanged>([this](AudioPauseChanged& n) { OnAudioPauseChanged(n.paused); });
  engine.Listen<SceneLoaded>([this](SceneLoaded&) { OnSceneLoaded(); });
  // In the background the sound device holds (the game pauses a level on its own).
  engine.Listen<BackgroundChanged>([this](BackgroundChanged& n) { SetInBackground(n.inBackground); });
}

void AudioSystem::EndFrame(Engine& engine) {
  player_.Update(engine.time().unscaledDeltaTime);
  if (capture_) capture_->Advance(engine.time().unscaledDeltaTime);
}

}  // namespace eng
