#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "game/ui/touch_layout.h"

namespace game {

// Lays out a level's on-screen controls as the player set them: each control, its hit area with
// the picture inside, grows or shrinks about the corner or edge of the view it sits by, kept
// inside the platform's safe area; the pictures take the chosen opacity; the controls hide when
// the player hid them and, by themselves, while a gamepad is in use.
class TouchControlsLayout : public eng::Component {
 public:
  eng::Ref<eng::GameObject> controls;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Reads the layout from the store and applies it.
  void Apply();

 private:
  struct Placed {
    eng::Ref<eng::RectTransform> rect;
    eng::Vec2 min, max;  // its view rectangle as content placed it
  };
  struct Inset {
    eng::Ref<eng::RectTransform> rect;
    eng::Vec2 offsetMin, offsetMax;
  };
  void Place(const Placed& p, float scale) const;
  void Show(bool shown);

  std::vector<Placed> placed_;
  std::vector<Inset> insets_;
  std::vector<eng::Ref<eng::Image>> images_;
  TouchLayout layout_;
  eng::SafeArea placedIn_;
  bool managing_ = false;
};

}  // namespace game
