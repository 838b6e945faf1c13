/*
 * Shares a fixed set of output voices among many sound sources. Callers hold a SourceId, which
 * Find resolves, so a stale one has no effect. A source has at most one clip voice, which Play
 * restarts, and may have several one-shots; AcquireVoice picks a voice and ReleaseVoice frees it,
 * from Update once a clip ends. Two pauses meet in each voice: `paused` is the source's own,
 * `held` comes from the global pause, and it runs only with neither. FollowDevice then rests the
 * device when a global pause leaves nothing to hear.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace eng {

AudioPlayer::AudioPlayer(std::unique_ptr<AudioOutput> output, Logger& log)
    : output_(std::move(output)), log_(log), voices_(static_cast<std::size_t>(output_->voiceCount())) {
  sources_.reserve(256);
  freeSources_.reserve(256);
}

AudioPlayer::~AudioPlayer() {
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy) output_->Stop(v);
  }
}

SourceId AudioPlayer::CreateSource() {
  std::uint32_t index;
  if (!freeSources_.empty()) {
    index = freeSources_.back();
    freeSources_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(sources_.size());
    // Growth may move every Source, so no pointer from Find may be kept across this call. Ids hold
    // an index and stay good.
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  // Carried over the reset, or ids from the slot's earlier life could match again.
  const std::uint32_t generation = s.generation;
  s = Source{};
  s.generation = generation;
  s.alive = true;
  return {index, generation};
}

void AudioPlayer::DestroySource(SourceId id) {
  Source* s = Find(id);
  if (s == nullptr) return;
  // Must come before `alive` is cleared: Stop goes through Find, which refuses a dead source, and
  // the voices would play on.
  Stop(id);
  s->alive = false;
  s->clip = AudioClip();
  // Makes old ids stale: once {5, 7} is destroyed, slot 5 comes back as {5, 8} and Find gives null
  // for {5, 7}. On overflow the count skips 0 and goes to 1.
  s->generation = s->generation + 1 == 0 ? 1 : s->generation + 1;
  freeSources_.push_back(id.index);
}

AudioPlayer::Source* AudioPlayer::Find(SourceId id) {
  if (id.index >= sources_.size()) return nullptr;
  Source& s = sources_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const AudioPlayer::Source* AudioPlayer::Find(SourceId id) const {
  return const_cast<AudioPlayer*>(this)->Find(id);
}

bool AudioPlayer::Playable(const AudioClip& clip) const {
  return clip && clip.data()->uploadedTo == output_.get();
}

// A source volume of 0.8, a kind volume of 0.5 and a one-shot scale of 0.5 give 0.2.
float AudioPlayer::GainOf(const Source& s, const Voice& v) const {
  return s.volume * kindVolume_[static_cast<int>(s.kind)] * v.scale;
}

// Takes the first free voice, else cuts off the one-shot with the lowest start number: of 7, 3 and
// 9, the one with 3. Clip voices are not taken. The result is not busy yet; the caller sets its
// owner and `oneShot`, then calls StartVoice.
int AudioPlayer::AcquireVoice() {
  int oldest = -1;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (!voices_[v].busy) return v;
    if (voices_[v].oneShot && (oldest < 0 || voices_[v].started < voices_[oldest].started)) oldest = v;
  }
  // Out of voices: the oldest one-shot has had most of its say already.
  if (oldest >= 0) {
    ReleaseVoice(oldest);
    return oldest;
  }
  if (!warnedFull_) {
    log_.Warning("audio: every voice holds a playing clip; further sounds are dropped");
    warnedFull_ = true;
  }
  return -1;
}

// Owner and scale must be set beforehand, since GainOf and Holds read them.
void AudioPlayer::StartVoice(int voice, const Source& s, const AudioClip& clip, bool loop, float pitch) {
  Voice& v = voices_[voice];
  v.busy = true;
  v.paused = false;
  v.started = ++startSerial_;
  output_->Start(voice, *clip.data(), loop, pitch, GainOf(s, v));
  v.held = Holds(v);
  // A sound begun under the global pause is started and paused at once, so it keeps its voice and
  // is heard when the pause lifts. One that may sound now may have to wake a resting device.
  if (v.held) output_->Pause(voice);
  else FollowDevice();
}

// A voice of a source that plays through the game's pause is held only when the app is away.
bool AudioPlayer::Holds(const Voice& v) const {
  if (pause_ == AudioPause::kAll) return true;
  if (pause_ == AudioPause::kNone) return false;
  const Source* s = Find(v.owner);
  return s == nullptr || !s->throughPause;
}

// Holds or lets go of a voice its source does not pause, as the global pause now asks.
void AudioPlayer::HoldOrRelease(int voice) {
  Voice& v = voices_[voice];
  // A voice its source paused is left alone; ResumeVoice works out `held` afresh when the source
  // lets go.
  if (!v.busy || v.paused) return;
  const bool hold = Holds(v);
  if (hold == v.held) return;
  v.held = hold;
  if (hold) output_->Pause(voice);
  else output_->Resume(voice);
}

// The device runs while anything may be heard, and rests under a pause that holds every voice.
void AudioPlayer::FollowDevice() {
  bool rest = pause_ == AudioPause::kAll;
  if (pause_ == AudioPause::kGame) {
    // One voice that is neither paused nor held is enough to keep the device running.
    rest = true;
    for (const Voice& v : voices_) {
      if (v.busy && !v.paused && !v.held) rest = false;
    }
  }
  if (rest == devicePaused_) return;
  devicePaused_ = rest;
  output_->PauseDevice(rest);
}

void AudioPlayer::ReleaseVoice(int voice) {
  Voice& v = voices_[voice];
  if (!v.busy) return;
  output_->Stop(voice);
  if (!v.oneShot) {
    // Otherwise the source would keep steering a voice that may since belong to another.
    if (Source* s = Find(v.owner); s != nullptr && s->clipVoice == voice) s->clipVoice = -1;
  }
  v = Voice{};
}

void AudioPlayer::PauseVoice(int voice) {
  Voice& v = voices_[voice];
  if (v.paused) return;
  v.paused = true;
  // A held voice is already paused in the output. Clearing `held` afterwards keeps the two flags
  // from being set together.
  if (!v.held) output_->Pause(voice);
  v.held = false;
}

void AudioPlayer::ResumeVoice(int voice) {
  Voice& v = voices_[voice];
  if (!v.paused) return;
  v.paused = false;
  // Under the global pause it stays held until the pause lifts.
  v.held = Holds(v);
  if (v.held) return;
  output_->Resume(voice);
  FollowDevice();
}

void AudioPlayer::RefreshGains(const Source& s) {
  // The index comes from the address, so `s` must be the element inside `sources_`, not a copy.
  const SourceId id{static_cast<std::uint32_t>(&s - sources_.data()), s.generation};
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && voices_[v].owner == id) output_->SetGain(v, GainOf(s, voices_[v]));
  }
}

void AudioPlayer::SetClip(SourceId id, const AudioClip& clip) {
  Source* s = Find(id);
  // Setting the same clip again leaves it playing. A different one ends the clip voice but not the
  // one-shots, and does not start by itself.
  if (s == nullptr || s->clip == clip) return;
  if (s->clipVoice >= 0) ReleaseVoice(s->clipVoice);
  s->clip = clip;
}

void AudioPlayer::SetLoop(SourceId id, bool loop) {
  Source* s = Find(id);
  if (s == nullptr) return;
  s->loop = loop;
  if (s->clipVoice >= 0) output_->SetLoop(s->clipVoice, loop);
}

// Reaches the clip voice alone; one-shots keep the pitch they began with, whereas a volume change
// reaches both.
void AudioPlayer::SetPitch(SourceId id, float pitch) {
  Source* s = Find(id);
  if (s == nullptr) return;
  s->pitch = pitch;
  if (s->clipVoice >= 0) output_->SetPitch(s->clipVoice, pitch);
}

void AudioPlayer::SetVolume(SourceId id, float volume) {
  Source* s = Find(id);
  if (s == nullptr) return;
  s->volume = std::max(volume, 0.0f);
  RefreshGains(*s);
}

void AudioPlayer::SetThroughPause(SourceId id, bool through) {
  Source* s = Find(id);
  if (s == nullptr || s->throughPause == through) return;
  s->throughPause = through;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && voices_[v].owner == id) HoldOrRelease(v);
  }
  FollowDevice();
}

void AudioPlayer::SetKind(SourceId id, SoundKind kind) {
  Source* s = Find(id);
  if (s == nullptr) return;
  s->kind = kind;
  RefreshGains(*s);
}

// First resumes all the source's paused voices, one-shots included. If its clip was among them it
// goes on from where it stood; otherwise the clip starts from the beginning, in the same voice if
// it was already playing.
void AudioPlayer::Play(SourceId id) {
  Source* s = Find(id);
  if (s == nullptr) return;
  bool resumedClip = false;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (!voices_[v].busy || !(voices_[v].owner == id) || !voices_[v].paused) continue;
    if (v == s->clipVoice) resumedClip = true;
    ResumeVoice(v);
  }
  if (resumedClip) return;
  if (!Playable(s->clip)) {
    if (s->clipVoice >= 0) ReleaseVoice(s->clipVoice);
    return;
  }
  if (s->clipVoice < 0) {
    const int v = AcquireVoice();
    if (v < 0) return;
    voices_[v].owner = id;
    voices_[v].oneShot = false;
    s->clipVoice = v;
  }
  StartVoice(s->clipVoice, *s, s->clip, s->loop, s->pitch);
}

void AudioPlayer::PlayOneShot(SourceId id, const AudioClip& clip, float volumeScale) {
  Source* s = Find(id);
  if (s == nullptr || !Playable(clip)) return;
  const int v = AcquireVoice();
  if (v < 0) return;
  voices_[v].owner = id;
  voices_[v].oneShot = true;
  // Set before StartVoice, which works out the first gain from it.
  voices_[v].scale = std::max(volumeScale, 0.0f);
  StartVoice(v, *s, clip, false, s->pitch);
}

void AudioPlayer::Pause(SourceId id) {
  if (Find(id) == nullptr) return;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && voices_[v].owner == id) PauseVoice(v);
  }
}

void AudioPlayer::UnPause(SourceId id) {
  if (Find(id) == nullptr) return;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && voices_[v].owner == id) ResumeVoice(v);
  }
}

void AudioPlayer::Stop(SourceId id) {
  if (Find(id) == nullptr) return;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && voices_[v].owner == id) ReleaseVoice(v);
  }
}

// A voice held by the global pause still counts as playing here, but not in IsAudible.
bool AudioPlayer::IsPlaying(SourceId id) const {
  if (Find(id) == nullptr) return false;
  for (const Voice& v : voices_) {
    if (v.busy && v.owner == id && !v.paused) return true;
  }
  return false;
}

bool AudioPlayer::IsAudible(SourceId id) const {
  if (Find(id) == nullptr) return false;
  for (const Voice& v : voices_) {
    if (v.busy && v.owner == id && !v.paused && !v.held) return true;
  }
  return false;
}

// Looks at the clip voice alone, so a source with nothing but paused one-shots gives false.
bool AudioPlayer::IsPaused(SourceId id) const {
  const Source* s = Find(id);
  return s != nullptr && s->clipVoice >= 0 && voices_[s->clipVoice].paused;
}

double AudioPlayer::Time(SourceId id) const {
  const Source* s = Find(id);
  return s != nullptr && s->clipVoice >= 0 ? output_->Position(s->clipVoice) : 0.0;
}

int AudioPlayer::OneShotsPlaying(SourceId id) const {
  if (Find(id) == nullptr) return 0;
  int n = 0;
  for (const Voice& v : voices_) n += v.busy && v.oneShot && v.owner == id && !v.paused;
  return n;
}

int AudioPlayer::ClipVoice(SourceId id) const {
  const Source* s = Find(id);
  return s != nullptr ? s->clipVoice : -1;
}

// Returns the full count even when `out` is too small: five voices with `max` 3 fill three entries
// and return 5, so a caller must not read past `max`.
int AudioPlayer::VoicesOf(SourceId id, int* out, int max) const {
  if (Find(id) == nullptr) return 0;
  int n = 0;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (!voices_[v].busy || !(voices_[v].owner == id)) continue;
    if (n < max) out[n] = v;
    ++n;
  }
  return n;
}

void AudioPlayer::SetKindVolume(SoundKind kind, float volume) {
  // Limited at both ends, unlike a source's volume, which has no upper bound: 1.5 becomes 1 here.
  kindVolume_[static_cast<int>(kind)] = std::clamp(volume, 0.0f, 1.0f);
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (!voices_[v].busy) continue;
    if (const Source* s = Find(voices_[v].owner)) output_->SetGain(v, GainOf(*s, voices_[v]));
  }
}

void AudioPlayer::SetPause(AudioPause pause) {
  if (pause_ == pause) return;
  // Stored first because Holds reads it; the device follows last because it depends on each
  // voice's `held`.
  pause_ = pause;
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) HoldOrRelease(v);
  FollowDevice();
}

void AudioPlayer::Update(double realSeconds) {
  // Moves the voices on before the check below, so one that ends within this step is freed in the
  // same call.
  output_->Advance(realSeconds);
  for (int v = 0; v < static_cast<int>(voices_.size()); ++v) {
    if (voices_[v].busy && output_->Finished(v)) ReleaseVoice(v);
  }
  // A click that played through the pause has ended: the device may rest again.
  if (pause_ == AudioPause::kGame && !devicePaused_) FollowDevice();
}

}  // namespace eng
