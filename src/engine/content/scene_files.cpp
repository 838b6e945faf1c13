#include "engine/content/scene_files.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/core/staging.h"

namespace eng {

namespace {
// Scene names come from content and the command line; they never become paths of their own.
bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           ch == '-' || ch == ' ';
  });
}

std::string PathIn(const SceneReader& r, const std::string& name) { return r.folder + "/" + name + r.extension; }
}  // namespace

std::string SceneFiles::FindScenePath(const std::string& name) const {
  if (!IsPlainSceneName(name) || files_.root().empty()) return {};
  for (const auto& r : readers_) {
    std::string path = PathIn(r, name);
    if (files_.Exists(path)) return path;
  }
  return {};
}

bool SceneFiles::Read(Engine& engine, const std::string& name, std::vector<GameObject*>& roots, std::string& error) {
  const std::string path = FindScenePath(name);
  const SceneReader* reader = nullptr;
  for (const auto& r : readers_) {
    if (!path.empty() && PathIn(r, name) == path) reader = &r;
  }
  if (reader == nullptr) {
    error = "unknown scene '" + name + "': no ";
    for (std::size_t i = 0; i < readers_.size(); ++i) error += (i > 0 ? " or " : "") + PathIn(readers_[i], name);
    return false;
  }
  // What this read names is the new scene's; the scene before lets go of the rest once this is in.
  engine.content().use().BeginScene(name);
  try {
    roots = reader->read(engine, path);
  } catch (const ContentError& e) {
    error = std::string(e.what()) + " (scene '" + name + "' refused)";
    return false;
  }
  try {
    for (const auto& check : checks_) check(name, roots);
  } catch (const ContentError& e) {
    Staging::Discard(engine, roots);
    roots.clear();
    error = std::string(e.what()) + " (scene '" + name + "' refused)";
    return false;
  }
  return true;
}

}  // namespace eng
