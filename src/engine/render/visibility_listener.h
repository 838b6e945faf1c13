#pragma once

namespace eng {

// Components that want to hear when a renderer on their object comes into the view of any camera
// or leaves the view of every camera derive from this too. Notices come after the frame is drawn;
// a renderer counts as out of view until it has first been seen, so the first notice is always
// "became visible".
class VisibilityListener {
 public:
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  ~VisibilityListener() = default;
};

}  // namespace eng
