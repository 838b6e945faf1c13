#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_source.h"

namespace eng {

class ContentFiles;

// Reads one kind of scene file (JSON scenes, Tiled maps) into staged objects; throws ContentError.
struct SceneReader {
  std::string folder;     // under the content root, e.g. "scenes"
  std::string extension;  // e.g. ".json"
  std::function<std::vector<GameObject*>(Engine&, const std::string& path)> read;
};

// Scenes by name: the first reader whose folder holds NAME plus its extension reads it.
class SceneFiles : public SceneSource {
 public:
  explicit SceneFiles(const ContentFiles& files) : files_(files) {}

  void AddReader(SceneReader reader) { readers_.push_back(std::move(reader)); }
  // The content path of a scene by name, or empty when no reader knows it.
  std::string FindScenePath(const std::string& name) const;

  bool Read(Engine& engine, const std::string& name, std::vector<GameObject*>& roots, std::string& error) override;

 private:
  const ContentFiles& files_;
  std::vector<SceneReader> readers_;
};

}  // namespace eng
