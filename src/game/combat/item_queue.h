#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/ref.h"

namespace game {

// First-in-first-out queue of handles on a ring of slots. It grows only when an item is added
// while every slot is taken, so handing items out and back in play never touches the heap.
template <class T>
class ItemQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  void Push(eng::Ref<T> item) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = std::move(item);
    ++count_;
  }

  eng::Ref<T> Pop() {
    eng::Ref<T> item = std::move(slots_[head_]);
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return item;
  }

 private:
  void Grow() {
    std::vector<eng::Ref<T>> next(slots_.empty() ? 8 : slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) next[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(next);
    head_ = 0;
  }

  std::vector<eng::Ref<T>> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace game
