#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

// Listeners of each kind of notice (a plain struct, see notices.h), told in the order they listened.
class NoticeBoard {
 public:
  template <class N>
  void Listen(std::function<void(N&)> listener) {
    const std::size_t id = IdOf<N>();
    if (lists_.size() <= id) lists_.resize(id + 1);
    lists_[id].push_back([l = std::move(listener)](void* notice) { l(*static_cast<N*>(notice)); });
  }

  // A listener must not start listening to the kind of notice it is hearing.
  template <class N>
  void Notify(N& notice) const {
    const std::size_t id = IdOf<N>();
    if (id >= lists_.size()) return;
    for (const auto& listener : lists_[id]) listener(&notice);
  }

  void Clear() { lists_.clear(); }

 private:
  static std::size_t NextId();
  template <class N>
  static std::size_t IdOf() {
    static const std::size_t id = NextId();
    return id;
  }

  std::vector<std::vector<std::function<void(void*)>>> lists_;
};

}  // namespace eng
