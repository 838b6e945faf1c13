#include "engine/audio/audio_setup.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& registry) { AudioSource::RegisterType(registry); }

void InstallAudio(Engine& engine, bool headless) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine, OpenAudioOutput(headless, engine.log())));
}

}  // namespace eng
