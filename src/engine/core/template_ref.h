#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {

// A cloneable template object, named by its content path ("templates/bullet.json"). `original`
// is the loaded template itself, kept off-world; Engine::Instantiate copies it.
struct TemplateRef {
  Ref<GameObject> original;
  std::string path;
  explicit operator bool() const { return static_cast<bool>(original); }
};

}  // namespace eng
