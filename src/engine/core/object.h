#pragma once
#include <cstdint>

namespace eng {

class Object;

// Shared between an object and every handle to it; outlives the object while handles remain.
struct Presence {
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

  Presence* presence() const { return presence_; }

 private:
  Presence* presence_;
};

void RetainPresence(Presence* p);
void ReleasePresence(Presence* p);

}  // namespace eng
