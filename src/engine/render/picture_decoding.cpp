#include "engine/render/picture_decoding.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/render/texture_atlas.h"

namespace eng {

namespace {
constexpr unsigned kMostWorkers = 3;
}  // namespace

std::vector<DecodedPicture> DecodeSideBySide(const std::vector<TextureAtlas*>& sheets,
                                             const std::function<void()>& meanwhile) {
  std::vector<DecodedPicture> out(sheets.size());
  if (sheets.empty()) return out;
  // The largest first, so that no large one is left to start last.
  std::vector<std::size_t> order(sheets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::int64_t{sheets[a]->width()} * sheets[a]->height() > std::int64_t{sheets[b]->width()} * sheets[b]->height();
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k = next++; k < order.size(); k = next++) {
      DecodedPicture& result = out[order[k]];
      try {
        result.pixels = sheets[order[k]]->ReadImage();
      } catch (...) {
        result.fault = std::current_exception();
      }
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // This thread takes a picture too, unless it has something else to do first.
  const std::size_t workers = std::min<std::size_t>({sheets.size() - (meanwhile ? 0 : 1), kMostWorkers, cores - 1});
  std::vector<std::jthread> threads;
  threads.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  if (meanwhile) meanwhile();
  work();
  threads.clear();  // joined: a worker may still be writing its last result
  return out;
}

}  // namespace eng
