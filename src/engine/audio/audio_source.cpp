/*
 * Keeps a component's sound settings and forwards them to the shared AudioPlayer through a
 * SourceId. The settings are stored here too, so they can be set before Awake has created the
 * player's source; Awake then pushes them all, and later setters write both copies. Without an
 * AudioSystem the setters just store, playback calls do nothing and queries answer false or zero.
 * Starting sound also needs a live object, while pausing and stopping do not.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/content/type_builder.h"

namespace eng {

void AudioSource::RegisterType(TypeRegistry& registry) {
  registry.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("volume", &AudioSource::volume_)
      .Field("music", &AudioSource::music_)
      .Field("throughPause", &AudioSource::throughPause_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .State([](const AudioSource& s, const WriteContext& w) {
        // Clip, pitch and volume are the component's own copies and are reported even without a
        // player; the other values are asked of the player.
        return Json{{"clip", FieldTraits<AudioClip>::Write(s.clip(), w)},
                    {"playing", s.isPlaying()},
                    {"audible", s.isAudible()},
                    {"oneShots", s.oneShotsPlaying()},
                    {"paused", s.isPaused()},
                    {"pitch", s.pitch()},
                    {"volume", s.volume()}};
      })
      .Operation("Play", &AudioSource::Play)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("Stop", &AudioSource::Stop);
}

// Null before Awake, after OnDestroy and when the engine has no AudioSystem; the forwarding
// methods rely on this one test.
AudioPlayer* AudioSource::Player() const { return system_ != nullptr && id_ ? &system_->player() : nullptr; }

void AudioSource::Awake() {
  system_ = engine().system<AudioSystem>();
  if (system_ == nullptr) return;
  // id_ is still empty here, so Player() would return null; the player is reached directly
  // instead.
  AudioPlayer& p = system_->player();
  id_ = p.CreateSource();
  p.SetClip(id_, clip_);
  p.SetLoop(id_, loop_);
  p.SetPitch(id_, pitch_);
  p.SetVolume(id_, volume_);
  p.SetKind(id_, music_ ? SoundKind::kMusic : SoundKind::kEffect);
  p.SetThroughPause(id_, throughPause_);
}

void AudioSource::OnEnable() {
  // Tested at each enabling rather than in Awake, so a source that is disabled and enabled again
  // starts its clip anew, OnDisable having stopped it.
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioPlayer* p = Player()) p->DestroySource(id_);
  // With the id cleared Player() returns null, so calls that come after this do nothing.
  id_ = {};
}

// A source on an inactive object plays nothing, as it would stop at once anyway. While its object
// is being activated it already counts as live: another component's activation step, run before
// the source's own, may play on it (a bomber sounds its flight as it comes out of its pool).
bool AudioSource::Live() const { return enabled() && gameObject().activeInHierarchy(); }

void AudioSource::Play() {
  if (AudioPlayer* p = Player(); p != nullptr && Live()) p->Play(id_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (AudioPlayer* p = Player(); p != nullptr && Live()) p->PlayOneShot(id_, clip, volumeScale);
}

void AudioSource::Pause() {
  if (AudioPlayer* p = Player()) p->Pause(id_);
}

void AudioSource::UnPause() {
  // Lifting a pause makes sound again, so it needs Live() just as Play does. Pause and Stop go
  // without that test, which lets OnDisable silence the source whatever state the object is in.
  if (AudioPlayer* p = Player(); p != nullptr && Live()) p->UnPause(id_);
}

void AudioSource::Stop() {
  if (AudioPlayer* p = Player()) p->Stop(id_);
}

bool AudioSource::isPlaying() const {
  const AudioPlayer* p = Player();
  return p != nullptr && p->IsPlaying(id_);
}

bool AudioSource::isAudible() const {
  const AudioPlayer* p = Player();
  return p != nullptr && p->IsAudible(id_);
}

int AudioSource::oneShotsPlaying() const {
  const AudioPlayer* p = Player();
  return p != nullptr ? p->OneShotsPlaying(id_) : 0;
}

bool AudioSource::isPaused() const {
  const AudioPlayer* p = Player();
  return p != nullptr && p->IsPaused(id_);
}

double AudioSource::time() const {
  const AudioPlayer* p = Player();
  return p != nullptr ? p->Time(id_) : 0.0;
}

void AudioSource::SetClip(const AudioClip& clip) {
  clip_ = clip;
  if (AudioPlayer* p = Player()) p->SetClip(id_, clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioPlayer* p = Player()) p->SetLoop(id_, loop);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (AudioPlayer* p = Player()) p->SetPitch(id_, pitch);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  if (AudioPlayer* p = Player()) p->SetVolume(id_, volume);
}

void AudioSource::SetMusic(bool music) {
  music_ = music;
  if (AudioPlayer* p = Player()) p->SetKind(id_, music ? SoundKind::kMusic : SoundKind::kEffect);
}

void AudioSource::SetThroughPause(bool through) {
  throughPause_ = through;
  if (AudioPlayer* p = Player()) p->SetThroughPause(id_, through);
}

}  // namespace eng
