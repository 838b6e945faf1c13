/*
 * Reads a WAV file's samples piece by piece: Open hands the file to a stream that closes it when
 * destroyed, and Read converts raw frames to 16-bit through one reused buffer. The layout and
 * frame count are copied from the clip, so they must be filled in before Open.
 */
#include "engine/audio/wav_stream.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/clip_decoder.h"

namespace eng {

namespace {
constexpr std::size_t kRawFrames = 4096;  // read from the file this many frames at a time
}

std::unique_ptr<WavStream> WavStream::Open(const ClipData& clip) {
  SDL_RWops* file = SDL_RWFromFile(clip.streamFile.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<WavStream>(new WavStream(file, clip));
}

WavStream::WavStream(SDL_RWops* file, const ClipData& clip)
    : file_(file), layout_(clip.wav), channels_(clip.channels), frameCount_(clip.frameCount) {
  rawFrames_ = kRawFrames;
  raw_ = std::make_unique<char[]>(rawFrames_ * static_cast<std::size_t>(channels_) * static_cast<std::size_t>(layout_.bits / 8));
  Rewind();
}

WavStream::~WavStream() { SDL_RWclose(file_); }

void WavStream::Rewind() {
  // Samples lie after the headers, so starting at zero would play header bytes as sound.
  SDL_RWseek(file_, static_cast<Sint64>(layout_.dataOffset), RW_SEEK_SET);
  at_ = 0;
}

std::size_t WavStream::Read(std::int16_t* out, std::size_t frames) {
  const std::size_t frameBytes = static_cast<std::size_t>(channels_) * static_cast<std::size_t>(layout_.bits / 8);
  std::size_t done = 0;
  while (done < frames && at_ < frameCount_) {
    // Stopping at the clip's frame count keeps data stored after the samples from being read as
    // sound. A request for 11025 frames takes reads of 4096, 4096 and 2833.
    const std::size_t want = std::min({frames - done, frameCount_ - at_, rawFrames_});
    const std::size_t got = SDL_RWread(file_, raw_.get(), frameBytes, want);
    if (got == 0) break;  // the file got shorter under the run: end the clip there
    ConvertWavSamples(raw_.get(), got * static_cast<std::size_t>(channels_), layout_,
                      out + done * static_cast<std::size_t>(channels_));
    done += got;
    at_ += got;
  }
  return done;
}

}  // namespace eng
