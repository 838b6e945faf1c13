#pragma once
#include <string>

#include "engine/core/ref.h"
#include "game/ui/my_button.h"

namespace eng {
class Text;
}

namespace game {

// The touch layout screen: the on-screen controls' size and opacity in steps, and whether they
// show. Every change is saved at once and reaches a level in play at once. Back returns to the
// screen named by `returnTo`.
class TouchLayoutScreen : public MyButton {
 public:
  eng::Ref<eng::Text> _sizeValue;
  eng::Ref<eng::Text> _opacityValue;
  eng::Ref<eng::Text> _shownValue;
  std::string returnTo = "Settings";
  int step = 10;

  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }

  void ChangeSize(int steps);
  void ChangeOpacity(int steps);
  void ToggleShown();
  void Back();
  void Refresh();
};

}  // namespace game
