/*
 * Keeps the frames of ended routines on linked lists, one list for each 64-byte size class, and
 * pops them for new routines. Taking and giving derive the class from the same size, so a block
 * returns to the list it fits.
 */
#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/routine.h"

namespace eng {

namespace {
// Frames are rounded up to classes of 64 bytes; larger ones go to the heap as they come.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;

// The link overwrites the first bytes of the dead frame, so the lists need no memory of their own.
struct FreeFrame {
  FreeFrame* next;
};

struct FrameLists {
  FreeFrame* free[kClasses] = {};
  ~FrameLists() {
    for (FreeFrame*& head : free) {
      while (head != nullptr) ::operator delete(std::exchange(head, head->next));
    }
  }
};

thread_local FrameLists lists;

std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* TakeRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  // Classes 1 to 31 are pooled, which covers sizes up to 1984 bytes. GiveRoutineFrame must make
  // the same test.
  if (c >= kClasses) return ::operator new(size);
  if (FreeFrame* frame = lists.free[c]) {
    lists.free[c] = frame->next;
    return frame;
  }
  // Allocates the full class: 100 bytes is class 2, a 128-byte block that fits a later frame of
  // 120.
  return ::operator new(c * kClass);
}

void GiveRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  node->next = lists.free[c];
  lists.free[c] = node;
}

}  // namespace eng
