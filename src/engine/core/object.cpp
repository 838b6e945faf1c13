/*
 * Keeps the counted slot that outlives its object: the object holds one reference from
 * construction on, and the last release deletes the slot.
 */
#include "engine/core/object.h"

#include <cassert>

namespace eng {

Object::Object() : slot_(new HandleSlot{this, 1}) {}

Object::~Object() {
  slot_->target = nullptr;
  ReleaseHandleSlot(slot_);
}

void RetainHandleSlot(HandleSlot* p) {
  if (p != nullptr) ++p->refs;
}

void ReleaseHandleSlot(HandleSlot* p) {
  if (p == nullptr) return;
  assert(p->refs > 0);
  if (--p->refs == 0) delete p;
}

}  // namespace eng
