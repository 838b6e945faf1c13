/*
 * Plays clips through OpenAL sources. Upload copies an in-memory clip into an AL buffer that Start
 * attaches to the voice's source; a streamed clip gets none there, and Start instead opens a
 * reader and queues chunks that Advance refills once played. Advance must therefore run more often
 * than the queued sound lasts, or the voice falls silent until the next call. AL calls act on the
 * current context, so the public methods make this output's context current before touching a
 * source or buffer, and the private stream helpers rely on that. LoopbackOutput keeps all this and
 * changes only the device and who asks for the mix.
 */
#include "engine/audio/openal_output.h"

#include <algorithm>
#include <cassert>

#include <AL/alext.h>

namespace eng {
namespace {

constexpr float kMaxGain = 4.0f;  // one-shots may be scaled above the source volume
constexpr double kStreamChunkSeconds = 0.25;  // per queued buffer: a second of sound ahead

// Null when the function is unknown, so callers test the result before calling it. A null device
// is allowed, which lets LoopbackOutput::Open look up the function that opens its device.
template <class Fn>
Fn Proc(ALCdevice* device, const char* name) {
  return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

}  // namespace

OpenAlOutput::OpenAlOutput(ALCdevice* device, std::string name) : device_(device), name_(std::move(name)) {}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(int voices, std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    why = "no sound device could be opened";
    return nullptr;
  }
  const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
  // From here `out` owns the device, so a failed Init closes it through the destructor.
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput(device, std::string("OpenAL Soft: ") + (specifier ? specifier : "default")));
  if (!out->Init({ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 4}, voices, why)) return nullptr;
  return out;
}

bool OpenAlOutput::Init(const std::vector<ALCint>& attributes, int voices, std::string& why) {
  std::vector<ALCint> attrs = attributes;
  // ALC reads the attribute list up to a zero.
  attrs.push_back(0);
  context_ = alcCreateContext(device_, attrs.data());
  if (context_ == nullptr) {
    why = "the sound device refused a context (ALC error " + std::to_string(alcGetError(device_)) + ")";
    return false;
  }
  MakeCurrent();
  // Clears an error left from earlier, so the check in the loop sees only its own failures.
  alGetError();
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // Running out of sources is no failure as long as there is one: asked for 64 and given 32, the
    // output has 32 voices, and voiceCount() says so.
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // AL's default maximum of 1 would cut louder gains; Start and SetGain clamp to this same
    // limit.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    sources_.push_back(source);
  }
  if (sources_.empty()) {
    why = "the sound device gave no sources";
    return false;
  }
  started_.assign(sources_.size(), false);
  streams_.resize(sources_.size());
  // Without the extension both pointers stay null and PauseDevice does nothing.
  if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
    pauseDevice_ = Proc<void (*)(ALCdevice*)>(device_, "alcDevicePauseSOFT");
    resumeDevice_ = Proc<void (*)(ALCdevice*)>(device_, "alcDeviceResumeSOFT");
  }
  return true;
}

// The order matters: AL will not delete a buffer still attached to a source, so streams end and
// sources go before the clip buffers, and the context is let go and destroyed before its device
// closes. A null context_ means Init did not get as far as creating one, which leaves only the
// device to close.
OpenAlOutput::~OpenAlOutput() {
  if (context_ != nullptr) {
    MakeCurrent();
    for (ALuint s : sources_) alSourceStop(s);
    for (std::size_t v = 0; v < streams_.size(); ++v) EndStream(static_cast<int>(v));
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
}

void OpenAlOutput::MakeCurrent() const {
  // Tests may hold a loopback and a device output at once; only one context is current.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool OpenAlOutput::Upload(ClipData& clip) {
  if (clip.streamed()) {  // buffers of its own when it plays
    clip.uploadedTo = this;
    return true;
  }
  MakeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return false;
  }
  // The output owns the buffer, which lives until Release or the destructor; the clip only carries
  // its number.
  buffers_.push_back(buffer);
  clip.buffer = buffer;
  clip.uploadedTo = this;
  return true;
}

void OpenAlOutput::Release(ClipData& clip) {
  // A buffer number means something only to the output that made it, hence the test of uploadedTo.
  if (clip.uploadedTo != this || clip.buffer == 0) return;
  MakeCurrent();
  const ALuint buffer = clip.buffer;
  // A voice still on it lets go first: AL refuses to delete a buffer in use.
  for (std::size_t v = 0; v < sources_.size(); ++v) {
    ALint current = 0;
    alGetSourcei(sources_[v], AL_BUFFER, &current);
    if (static_cast<ALuint>(current) == buffer) Stop(static_cast<int>(v));
  }
  alDeleteBuffers(1, &buffer);
  std::erase(buffers_, buffer);
  clip.buffer = 0;
  clip.uploadedTo = nullptr;
}

// For a loop, joins the clip's end to its start inside one buffer, so no gap is heard. At 44100 Hz
// a chunk is 11025 frames, which a looping clip of 5000 frames fills with 5000, 5000 and 1025.
bool OpenAlOutput::Fill(Stream& stream, ALuint buffer) {
  const ClipData& clip = *stream.clip;
  const std::size_t want = stream.chunk.size() / static_cast<std::size_t>(clip.channels);
  std::size_t got = stream.reader->Read(stream.chunk.data(), want);
  while (got < want && stream.loop) {
    stream.reader->Rewind();
    const std::size_t more = stream.reader->Read(stream.chunk.data() + got * static_cast<std::size_t>(clip.channels), want - got);
    // A file that gives nothing even after a rewind would otherwise keep this loop going forever.
    if (more == 0) break;
    got += more;
  }
  if (got == 0) return false;
  const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // Only the frames read are handed over, as the last chunk of a clip that does not loop may be
  // short.
  alBufferData(buffer, format, stream.chunk.data(),
               static_cast<ALsizei>(got * static_cast<std::size_t>(clip.channels) * sizeof(std::int16_t)), clip.sampleRate);
  return true;
}

// Fills and queues the first chunks; Start plays the source afterwards. The stream keeps a pointer
// to `clip`, so the clip must outlive it.
void OpenAlOutput::StartStream(int voice, const ClipData& clip, bool loop) {
  auto stream = std::make_unique<Stream>();
  stream->reader = WavStream::Open(clip);
  stream->clip = &clip;
  stream->loop = loop;
  if (stream->reader == nullptr) return;  // the file went away: the voice stays silent
  // 44100 Hz for 0.25 s is 11025 frames, or 22050 samples in stereo.
  const auto chunkFrames = static_cast<std::size_t>(clip.sampleRate * kStreamChunkSeconds);
  stream->chunk.resize(chunkFrames * static_cast<std::size_t>(clip.channels));
  alGenBuffers(Stream::kBuffers, stream->buffers);
  const ALuint s = sources_[voice];
  for (ALuint buffer : stream->buffers) {
    // A clip shorter than the full queue ends here. Buffers left unqueued stay in the stream, and
    // EndStream deletes them with the rest.
    if (!Fill(*stream, buffer)) {
      stream->ended = true;
      break;
    }
    alSourceQueueBuffers(s, 1, &buffer);
  }
  streams_[voice] = std::move(stream);
}

// Stopping the source and setting its buffer to 0 empties the queue; only then does AL let the
// buffers be deleted. Does nothing for a voice without a stream, so callers need not check.
void OpenAlOutput::EndStream(int voice) {
  std::unique_ptr<Stream>& stream = streams_[voice];
  if (!stream) return;
  alSourceStop(sources_[voice]);
  alSourcei(sources_[voice], AL_BUFFER, 0);
  alDeleteBuffers(Stream::kBuffers, stream->buffers);
  stream.reset();
}

// Takes played buffers off each stream's queue, refills them and queues them again. The elapsed
// time is ignored because the device keeps its own clock.
void OpenAlOutput::Advance(double) {
  bool any = false;
  for (const auto& s : streams_) any = any || s != nullptr;
  if (!any) return;
  MakeCurrent();
  for (std::size_t v = 0; v < streams_.size(); ++v) {
    Stream* stream = streams_[v].get();
    if (stream == nullptr) continue;
    const ALuint s = sources_[v];
    ALint processed = 0;
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(s, 1, &buffer);
      ALint bytes = 0;
      alGetBufferi(buffer, AL_SIZE, &bytes);
      // The size is read back because a buffer may be short; 44100 bytes of 16-bit stereo are
      // 11025 frames.
      const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(std::int16_t) / static_cast<std::size_t>(stream->clip->channels);
      // Wraps because a looped chunk can run past the clip's end: after 11025 frames a 5000-frame
      // clip stands at 1025. The lower bound of 1 avoids dividing by zero for a clip without
      // frames.
      stream->playedFrames = (stream->playedFrames + frames) % std::max<std::size_t>(stream->clip->frameCount, 1);
      // An ended stream still has its played buffers removed and counted, but not refilled.
      if (stream->ended) continue;
      if (Fill(*stream, buffer)) {
        alSourceQueueBuffers(s, 1, &buffer);
      } else {
        stream->ended = true;
      }
    }
    // Starved (a frame longer than the sound queued): go on where the queue is.
    ALint state = 0, queued = 0;
    // Queuing a buffer does not restart a stopped source, so it is played again here. An ended
    // stream with an empty queue stays stopped, which is what Finished looks for.
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    alGetSourcei(s, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && !stream->paused) alSourcePlay(s);
  }
}

void OpenAlOutput::Start(int voice, const ClipData& clip, bool loop, float pitch, float gain) {
  assert(clip.uploadedTo == this && "a clip plays only on the output it was uploaded to");
  MakeCurrent();
  const ALuint s = sources_[voice];
  // A source must be stopped before its buffer can be changed.
  alSourceStop(s);
  EndStream(voice);
  if (clip.streamed()) {
    // A source holding a single attached buffer cannot take a queue, so the old one is detached
    // first. With AL_LOOPING on, queued buffers would never count as processed and Advance could
    // not refill them.
    alSourcei(s, AL_BUFFER, 0);
    alSourcei(s, AL_LOOPING, AL_FALSE);  // the stream loops by reading the file again
    StartStream(voice, clip, loop);
  } else {
    alSourcei(s, AL_BUFFER, static_cast<ALint>(clip.buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  // Pitch must be above zero in AL, so zero and negative values become 0.01.
  alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
  alSourcef(s, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
  alSourcePlay(s);
  started_[voice] = true;
}

void OpenAlOutput::SetLoop(int voice, bool loop) {
  if (streams_[voice]) {
    // Fill reads this flag for the next chunk, so chunks already queued play as they were read.
    streams_[voice]->loop = loop;
    return;
  }
  MakeCurrent();
  alSourcei(sources_[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::SetPitch(int voice, float pitch) {
  MakeCurrent();
  alSourcef(sources_[voice], AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlOutput::SetGain(int voice, float gain) {
  MakeCurrent();
  alSourcef(sources_[voice], AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
}

void OpenAlOutput::Pause(int voice) {
  MakeCurrent();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(sources_[voice]);
  // Set whatever the source's state: a starved stream reads as stopped, not playing, and without
  // the flag Advance would start it again during the pause.
  if (streams_[voice]) streams_[voice]->paused = true;
}

void OpenAlOutput::Resume(int voice) {
  MakeCurrent();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  // Playing a source that is already playing would start it over, hence the test. A stream that
  // had starved is picked up by the next Advance once the flag is cleared.
  if (state == AL_PAUSED) alSourcePlay(sources_[voice]);
  if (streams_[voice]) streams_[voice]->paused = false;
}

void OpenAlOutput::Stop(int voice) {
  MakeCurrent();
  EndStream(voice);
  alSourceStop(sources_[voice]);
  alSourcei(sources_[voice], AL_BUFFER, 0);
  // Makes Finished answer false, which tells a voice that was stopped from one that played to its
  // end.
  started_[voice] = false;
}

bool OpenAlOutput::Finished(int voice) const {
  if (!started_[voice]) return false;
  MakeCurrent();
  ALint state = 0;
  alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
  // A stream stopped for want of data is not finished: the next Advance goes on.
  if (const Stream* stream = streams_[voice].get(); stream != nullptr && !stream->ended) return false;
  return state == AL_STOPPED;
}

double OpenAlOutput::Position(int voice) const {
  MakeCurrent();
  if (const Stream* stream = streams_[voice].get()) {
    ALint offset = 0;
    // AL counts this offset from the first buffer still queued, so the frames already taken off
    // are added. With 11025 played and an offset of 500, a longer 44100 Hz clip is at frame 11525,
    // about 0.26 s.
    alGetSourcei(sources_[voice], AL_SAMPLE_OFFSET, &offset);
    const std::size_t total = std::max<std::size_t>(stream->clip->frameCount, 1);
    return static_cast<double>((stream->playedFrames + static_cast<std::size_t>(offset)) % total) / stream->clip->sampleRate;
  }
  ALfloat seconds = 0.0f;
  alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlOutput::PauseDevice(bool paused) {
  if (paused && pauseDevice_ != nullptr) pauseDevice_(device_);
  if (!paused && resumeDevice_ != nullptr) resumeDevice_(device_);
}

LoopbackOutput::LoopbackOutput(ALCdevice* device, int sampleRate)
    : OpenAlOutput(device, "OpenAL Soft loopback"), sampleRate_(sampleRate) {}

std::unique_ptr<LoopbackOutput> LoopbackOutput::Open(int sampleRate, int voices, std::string& why) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "OpenAL Soft has no loopback device here";
    return nullptr;
  }
  auto open = Proc<ALCdevice* (*)(const ALCchar*)>(nullptr, "alcLoopbackOpenDeviceSOFT");
  auto supported = Proc<ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum)>(nullptr, "alcIsRenderFormatSupportedSOFT");
  auto render = Proc<void (*)(ALCdevice*, ALCvoid*, ALCsizei)>(nullptr, "alcRenderSamplesSOFT");
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (device == nullptr || render == nullptr) {
    why = "the loopback device could not be opened";
    return nullptr;
  }
  std::unique_ptr<LoopbackOutput> out(new LoopbackOutput(device, sampleRate));
  if (supported && !supported(device, sampleRate, ALC_MONO_SOFT, ALC_SHORT_SOFT)) {
    why = "the loopback device cannot render mono 16-bit at " + std::to_string(sampleRate) + " Hz";
    return nullptr;
  }
  // Render calls this pointer without a test, so it is set before the output is handed out.
  out->render_ = render;
  // A loopback device has no sound card to take a format from, so the context is told the
  // channels, sample type and rate that Render will write.
  if (!out->Init({ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY,
                  sampleRate, ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 4},
                 voices, why)) {
    return nullptr;
  }
  return out;
}

// `out` needs room for `frames` samples. Sound on this device moves on only when it is rendered,
// so voices stand still between calls.
void LoopbackOutput::Render(std::int16_t* out, int frames) {
  MakeCurrent();
  render_(device(), out, frames);
}

}  // namespace eng
