#pragma once
#include <string>

namespace eng {

class Engine;
class SceneFiles;

// The content folder, the project table, the data assets and templates, and the scenes by name
// ("scenes/NAME.json"; other areas add their own kinds). Every area reads content through these,
// so they are installed first. Throws ContentError when project.json is bad.
void InstallContent(Engine& engine, const std::string& root);

// The scene readers, for areas that add a kind of scene file.
SceneFiles& SceneFilesOf(Engine& engine);

}  // namespace eng
