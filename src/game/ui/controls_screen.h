#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "game/player/control_bindings.h"
#include "game/ui/my_button.h"

namespace eng {
class Text;
}

namespace game {

// The controls screen: each of the hero's actions with its key and its pad button. Choosing one
// waits for the next key (or pad button) and binds it, Escape (or Back) giving up; a control
// that two actions share shows in red; the defaults come back with one button. Every change is
// saved at once and reaches the hero at once. Back returns to the screen named by `returnTo`.
class ControlsScreen : public MyButton {
 public:
  eng::Ref<eng::Text> _leftKey;
  eng::Ref<eng::Text> _rightKey;
  eng::Ref<eng::Text> _jumpKey;
  eng::Ref<eng::Text> _fireKey;
  eng::Ref<eng::Text> _leftPad;
  eng::Ref<eng::Text> _rightPad;
  eng::Ref<eng::Text> _jumpPad;
  eng::Ref<eng::Text> _firePad;
  eng::Ref<eng::Text> _hint;
  std::string returnTo = "Settings";

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // `action`: 0 left, 1 right, 2 jump, 3 fire.
  void RebindKey(int action);
  void RebindPad(int action);
  void RestoreDefaults();
  void Back();

  // Shows the bindings as they stand.
  void Refresh();
  bool waiting() const { return waiting_ != Waiting::None; }

 private:
  enum class Waiting : std::uint8_t { None, Key, Pad };
  void Wait(Waiting what, int action);
  void StopWaiting();
  void Bind(const ControlBindings& bindings);
  eng::Text* KeyText(ControlAction a) const;
  eng::Text* PadText(ControlAction a) const;

  ControlBindings bindings_;
  Waiting waiting_ = Waiting::None;
  ControlAction action_ = ControlAction::Left;
  std::uint64_t waitFrom_ = 0;
};

}  // namespace game
