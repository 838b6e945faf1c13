#pragma once
#include <cstdint>

namespace eng {

class Object;

// The one slot every handle to an object points at: it holds the object while it lives and null
// after, and outlives the object while handles remain (counted in `refs`, the object's own too).
struct HandleSlot {
  Object* target = nullptr;
  std::uint32_t refs = 0;
};

// Base of everything a handle can point at: scene objects, components, data assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleSlot* handleSlot() const { return slot_; }

 private:
  HandleSlot* slot_;
};

void RetainHandleSlot(HandleSlot* p);
void ReleaseHandleSlot(HandleSlot* p);

}  // namespace eng
