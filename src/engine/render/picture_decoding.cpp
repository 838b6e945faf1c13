#include "engine/render/picture_decoding.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/render/texture_atlas.h"

namespace eng {

namespace {
constexpr unsigned kMostWorkers = 3;
}  // namespace

std::vector<DecodedPicture> DecodeSideBySide(const std::vector<TextureAtlas*>& sheets,
                                             const std::function<void()>& meanwhile, const ReadyPicture& ready) {
  const std::size_t count = sheets.size();
  std::vector<DecodedPicture> out(count);
  if (count == 0) return out;
  // The largest first, so that no large one is left to start last.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::int64_t{sheets[a]->width()} * sheets[a]->height() > std::int64_t{sheets[b]->width()} * sheets[b]->height();
  });
  auto decode = [&](std::size_t i) {
    DecodedPicture& result = out[i];
    try {
      result.pixels = sheets[i]->ReadImage();
      // Cut here too: scanning the pixels is work the loading thread need not wait for.
      if (result.pixels != nullptr) result.pieces = sheets[i]->CutPieces(result.pixels);
    } catch (...) {
      result.fault = std::current_exception();
    }
  };
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::condition_variable finished;
  std::vector<std::size_t> done, batch;  // decoded by workers, not yet handed on
  done.reserve(count);
  batch.reserve(count);
  auto work = [&] {
    for (std::size_t k = next++; k < count; k = next++) {
      decode(order[k]);
      {
        std::lock_guard<std::mutex> held(lock);
        done.push_back(order[k]);
      }
      finished.notify_one();
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // This thread takes a picture too, unless it has something else to do first.
  const std::size_t workers = std::min<std::size_t>({count - (meanwhile ? 0 : 1), kMostWorkers, cores - 1});
  std::vector<std::jthread> threads;
  threads.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
  if (meanwhile) meanwhile();
  // Each picture is handed on as it is done, so that what is made of it overlaps the others' decoding.
  auto handOn = [&](std::size_t i) {
    if (ready) ready(i, out[i]);
  };
  for (std::size_t handed = 0; handed < count;) {
    {
      std::unique_lock<std::mutex> held(lock);
      // Nothing left to take: only the workers' last pictures are awaited.
      if (done.empty() && next >= count) finished.wait(held, [&] { return !done.empty(); });
      batch.swap(done);
    }
    for (std::size_t i : batch) handOn(i);
    handed += batch.size();
    batch.clear();
    if (std::size_t k = next++; k < count) {
      decode(order[k]);
      handOn(order[k]);
      ++handed;
    }
  }
  threads.clear();  // joined: a worker may still be writing its last result
  return out;
}

}  // namespace eng
