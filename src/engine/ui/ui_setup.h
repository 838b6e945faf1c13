#pragma once

namespace eng {

class Engine;
class TypeRegistry;
struct SafeArea;

// Canvases, images, texts, buttons and pointer triggers. `touchScreen` shows the on-screen
// controls (a phone, --touch or --phone). Reads the "ui" section of project.json.
void RegisterUiTypes(TypeRegistry& registry);
// `safeArea`: what the screen keeps clear of notches and rounded corners.
void InstallUi(Engine& engine, bool touchScreen, const SafeArea& safeArea);

}  // namespace eng
