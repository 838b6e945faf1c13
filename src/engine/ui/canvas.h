#pragma once
#include "engine/core/component.h"
#include "engine/ui/ui_callback.h"

namespace eng {

// A screen-space layer of UI over the world: its object's subtree is drawn and takes pointer
// events while the component is enabled. Higher sort orders are drawn over lower ones (ties: the
// later canvas on top). `onCancel` runs on Escape or Back while this is the topmost canvas that
// has one.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  UiCallbackList onCancel;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
