/*
 * Builds the AudioSystem and adds it to the engine on one of three outputs: whatever
 * OpenAudioOutput yields, a loopback device whose mix is captured, or an output handed in by the
 * caller. The system takes ownership of the output each time.
 */
#include "engine/audio/audio_setup.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_output.h"
#include "engine/core/engine.h"
#include "engine/core/startup_error.h"

namespace eng {

namespace {
constexpr int kCaptureVoices = 64;

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) { AudioSource::RegisterType(registry); }

void InstallAudio(Engine& engine, bool headless, bool captureSound, double captureSeconds) {
  if (!captureSound) {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, OpenAudioOutput(headless, engine.log())));
    return;
  }
  std::string why;
  auto loopback = LoopbackOutput::Open(SoundCapture::kSampleRate, kCaptureVoices, why);
  if (!loopback) throw StartupError("cannot capture the sound: " + why);
  auto& audio = engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(loopback)));
  // capture() is null until StartCapture has run on the loopback, so the reservation has to follow
  // it.
  audio.StartCapture();
  audio.capture()->Reserve(captureSeconds);
}

void InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(output))).StartCapture();
}

}  // namespace eng
