#pragma once
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// Where scenes come from. The core knows scenes only by name; the content area finds the file and
// reads it into staged objects, so the core reads no files and knows no file format.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Fills `roots` with the staged top-level objects of the scene; false, with a message naming
  // the file and the field, when there is no such scene or its content is bad (nothing is left
  // staged then).
  virtual bool Read(Engine& engine, const std::string& name, std::vector<GameObject*>& roots, std::string& error) = 0;
};

}  // namespace eng
