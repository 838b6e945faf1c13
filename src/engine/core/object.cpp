#include "engine/core/object.h"

#include <cassert>

namespace eng {

Object::Object() : presence_(new Presence{this, 1}) {}

Object::~Object() {
  presence_->target = nullptr;
  ReleasePresence(presence_);
}

void RetainPresence(Presence* p) {
  if (p != nullptr) ++p->refs;
}

void ReleasePresence(Presence* p) {
  if (p == nullptr) return;
  assert(p->refs > 0);
  if (--p->refs == 0) delete p;
}

}  // namespace eng
