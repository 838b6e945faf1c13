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
  // Run on every scene read, before it is committed, in the order added; a ContentError refuses
  // the scene (the drawing area reads the pictures the scene shows here).
  using ReadCheck = std::function<void(const std::string& scene, const std::vector<GameObject*>& roots)>;
  void AddReadCheck(ReadCheck check) { checks_.push_back(std::move(check)); }
  // The content path of a scene by name, or empty when no reader knows it.
  std::string FindScenePath(const std::string& name) const;

  bool Read(Engine& engine, const std::string& name, std::vector<GameObject*>& roots, std::string& error) override;

 private:
  const ContentFiles& files_;
  std::vector<SceneReader> readers_;
  std::vector<ReadCheck> checks_;
};

}  // namespace eng
