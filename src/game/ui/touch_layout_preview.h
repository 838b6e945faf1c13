#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The touch layout screen's picture of the on-screen controls: `frame` stands for the view, and
// each picture in it (placed as the level places its control, at the frame's scale) takes the
// player's size, about the edge or corner it sits by, and opacity, and goes while the controls are
// hidden. It follows every change at once.
class TouchLayoutPreview : public eng::Component {
 public:
  eng::Ref<eng::GameObject> frame;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Apply();

 private:
  struct Shown {
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Image> image;
    eng::Vec2 offsetMin, offsetMax;  // as content placed it
  };
  std::vector<Shown> shown_;
  bool started_ = false;
};

}  // namespace game
