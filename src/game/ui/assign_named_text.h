#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// Fills the UI text on its object with a screen text of the active language table, by name,
// before its first frame (the screens that came after the table's fixed keys).
class AssignNamedText : public eng::Component {
 public:
  std::string key;

  void Prepare() override;
  void Start() override;
};

}  // namespace game
