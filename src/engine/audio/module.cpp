#include "engine/app/engine_modules.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry&) {}
void InstallAudio(Engine&, const AppOptions&) {}

}  // namespace eng
