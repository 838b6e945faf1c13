#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

// A 64-bit digest of what a frame draws, built up field by field, so a frame that would put the
// same pixels on the screen as the last one can be left undrawn.
class FrameHash {
 public:
  void Add(std::uint64_t word) {
    word *= 0x87c37b91114253d5ull;
    word = (word << 31) | (word >> 33);
    state_ ^= word * 0x4cf5ad432745937full;
    state_ = ((state_ << 27) | (state_ >> 37)) * 5 + 0x52dce729;
  }
  void Add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
  }
  void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
  // Bytes of plain data without padding (vertices, text). Long runs go four words at a time
  // through four lanes that do not wait on each other (a frame's particles are 400 KB).
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    if (size >= 64) {
      std::uint64_t lanes[4] = {state_, state_ ^ 0x2545f4914f6cdd1dull, state_ ^ 0x9e3779b97f4a7c15ull,
                                state_ ^ 0xbf58476d1ce4e5b9ull};
      for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
          std::uint64_t word = 0;
          std::memcpy(&word, bytes + i + 8 * k, 8);
          lanes[k] = Lane(lanes[k], word);
        }
      for (std::uint64_t lane : lanes) Add(lane);
    }
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    std::uint64_t tail = size;  // the length too, so "ab" and "ab\0" differ
    for (std::size_t k = 0; i + k < size; ++k) tail ^= static_cast<std::uint64_t>(bytes[i + k]) << (8 * (k + 1));
    Add(tail);
  }
  void Add(std::string_view text) { AddBytes(text.data(), text.size()); }

  std::uint64_t value() const { return state_; }

 private:
  // One multiply a word: for a given lane each step takes a changed word to a changed lane, and
  // the lanes end in Add's fuller mix.
  static std::uint64_t Lane(std::uint64_t lane, std::uint64_t word) {
    lane ^= word;
    return ((lane << 29) | (lane >> 35)) * 0x4cf5ad432745937full;
  }

  std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace eng
