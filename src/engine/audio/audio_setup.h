#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Sound sources and the mixer; headless runs get a silent output. Reads the volumes from the store.
void RegisterAudioTypes(TypeRegistry& registry);
void InstallAudio(Engine& engine, bool headless);

}  // namespace eng
