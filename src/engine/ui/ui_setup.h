#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Canvases, images, texts, buttons and pointer triggers. `touchScreen` shows the on-screen
// controls (a phone, --touch or --phone). Reads the "ui" section of project.json.
void RegisterUiTypes(TypeRegistry& registry);
void InstallUi(Engine& engine, bool touchScreen);

}  // namespace eng
