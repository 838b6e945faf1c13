/*
 * Plugs sound into the engine: registers the AudioSource type and adds an AudioSystem built on the
 * output that OpenAudioOutput returns for the headless option.
 */
#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& registry) { AudioSource::RegisterType(registry); }

void InstallAudio(Engine& engine, const AppOptions& options) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine, OpenAudioOutput(options.headless, engine.log())));
}

}  // namespace eng
