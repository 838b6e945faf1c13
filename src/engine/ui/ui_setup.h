#pragma once
#include "engine/ui/rect.h"

namespace eng {

class Engine;
class TypeRegistry;
struct SafeArea;

// Canvases, images, texts, buttons and pointer triggers. `touchScreen` shows the on-screen
// controls (a phone, --touch or --phone). Reads the "ui" section of project.json.
void RegisterUiTypes(TypeRegistry& registry);
// `safeArea`: what the screen keeps clear of notches and rounded corners; `viewSize`: the logical
// view the canvases fill.
void InstallUi(Engine& engine, bool touchScreen, const SafeArea& safeArea, Vec2 viewSize = kUiViewSize);

}  // namespace eng
