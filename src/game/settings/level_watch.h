#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

// --watch: when the Tiled map of the level in play is saved, the level is read again and replaces
// the running one with the hero where it stood. A map that cannot be read leaves the running
// level alone and shows the content error over it until a good save comes.
class LevelWatch : public eng::Subsystem {
 public:
  static constexpr float kCheckEvery = 0.25f;  // real seconds

  void JoinFrame(eng::World& engine);
  // The frame's end: a saved map is read again.
  void EndFrame(eng::World& engine);
  void OnSceneLoaded(eng::World& engine, const std::string& name);

  // The message on screen, or empty.
  const std::string& shownError() const { return shownError_; }
  int reloads() const { return reloads_; }

 private:
  void Reload(eng::World& engine);
  void ShowError(eng::World& engine, const std::string& message);

  std::string file_;      // the watched map's full path, or empty when the scene is no map
  long long stamp_ = 0;   // its change stamp when last read
  float sinceCheck_ = 0.0f;
  bool reloading_ = false;
  int reloads_ = 0;
  std::string shownError_;
  eng::Ref<eng::GameObject> errorCanvas_;
  eng::Ref<eng::Text> errorText_;
};

LevelWatch& InstallLevelWatch(eng::World& engine);

}  // namespace game
