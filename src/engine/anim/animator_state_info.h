#pragma once
#include <string_view>

#include "engine/anim/name_hash.h"

namespace eng {

// What a layer reports about one of its states.
struct AnimatorStateInfo {
  int shortNameHash = 0;       // hash of the state's name
  int fullPathHash = 0;        // hash of "<layer>.<state>"
  float normalizedTime = 0.0f;  // 0 at the start, 1 after one pass; each completed loop adds 1
  float length = 0.0f;          // seconds of one pass
  float speed = 1.0f;
  bool loop = true;

  bool IsName(std::string_view name) const {
    const int h = HashName(name);
    return h == shortNameHash || h == fullPathHash;
  }
};

}  // namespace eng
