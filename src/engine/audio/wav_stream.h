#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/clip_data.h"

struct SDL_RWops;

namespace eng {

// Reads a streamed clip's samples from its file, a stretch at a time, as 16-bit.
class WavStream {
 public:
  // Null when the file cannot be opened.
  static std::unique_ptr<WavStream> Open(const ClipData& clip);
  ~WavStream();
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  // Up to `frames` frames into `out` (frames x channels samples); 0 at the end.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  void Rewind();

 private:
  WavStream(SDL_RWops* file, const ClipData& clip);

  SDL_RWops* file_;
  WavLayout layout_;
  int channels_;
  std::size_t frameCount_;
  std::size_t at_ = 0;  // frames read so far
  std::unique_ptr<char[]> raw_;
  std::size_t rawFrames_ = 0;
};

}  // namespace eng
