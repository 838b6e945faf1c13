#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// The live components of one kind in creation order, safe to change while it is walked: removals
// leave a hole, additions wait, and both settle when the walk ends. Entries leave the list in their
// component's deactivation step, before it can be destroyed.
template <class T>
class LiveList {
 public:
  explicit LiveList(std::size_t reserve = 256) {
    items_.reserve(reserve);
    added_.reserve(reserve / 4);
  }

  void Add(T& item) {
    if (walking_) {
      added_.push_back(&item);
      return;
    }
    Insert(&item);
  }

  void Remove(T& item) {
    if (auto it = std::find(added_.begin(), added_.end(), &item); it != added_.end()) {
      added_.erase(it);
      return;
    }
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    if (walking_) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }

  template <class Fn>
  void ForEach(Fn&& fn) {
    walking_ = true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] != nullptr) fn(*items_[i]);
    }
    walking_ = false;
    if (holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
    for (T* item : added_) Insert(item);
    added_.clear();
  }

  std::size_t size() const { return items_.size() + added_.size(); }

 private:
  void Insert(T* item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item,
                               [](const T* a, const T* b) { return a->serial() < b->serial(); });
    items_.insert(at, item);
  }

  std::vector<T*> items_;
  std::vector<T*> added_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace eng
