#pragma once
#include <memory>

namespace eng {

class AudioOutput;
class Engine;
class TypeRegistry;

// Sound sources and the mixer; headless runs get a silent output. Reads the volumes from the store.
// With `captureSound` the mix goes into memory through OpenAL Soft's loopback device instead of to
// a sound card (headless or not), `captureSeconds` of it reserved up front; a StartupError says
// why when that device cannot be had.
void RegisterAudioTypes(TypeRegistry& registry);
void InstallAudio(Engine& engine, bool headless, bool captureSound = false, double captureSeconds = 0.0);
// The same on an output of the caller's (a loopback output also starts capturing).
void InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output);

}  // namespace eng
