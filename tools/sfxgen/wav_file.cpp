/*
 * Converts between Pcm16 and the bytes of a WAV file. Writing encodes the whole file in memory
 * first; reading loads the whole file and walks its chunks until it has a format and the samples
 * after it. Numbers pass through the Put and Get helpers one byte at a time, lowest first, so the
 * host's byte order does not matter.
 */
#include "sfxgen/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace sfx {
namespace {

void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
// Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the higher
// bits. The caller must make sure four bytes exist from `at`.
std::uint32_t GetU32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
std::uint16_t GetU16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

std::string EncodeWav(const Pcm16& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own eight-byte header: 100 samples give 200 data bytes, 236
  // stored here and a file of 244 bytes.
  PutU32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, 1);  // PCM
  PutU16(s, 1);  // mono
  PutU32(s, static_cast<std::uint32_t>(pcm.sampleRate));
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three must agree
  // with the mono 16-bit layout.
  PutU32(s, static_cast<std::uint32_t>(pcm.sampleRate * 2));
  PutU16(s, 2);
  PutU16(s, 16);
  s += "data";
  PutU32(s, dataBytes);
  for (std::int16_t v : pcm.samples) PutU16(s, static_cast<std::uint16_t>(v));
  return s;
}

bool WriteWav(const std::string& path, const Pcm16& pcm, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = EncodeWav(pcm);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open ignores the write and stays failed, so this test also catches a
  // bad path.
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool ReadWav(const std::string& path, Pcm16& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
    error = path + ": not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const std::uint32_t size = GetU32(s, at + 4);
    const std::size_t body = at + 8;
    // The reads from a chunk's body below rely on this check.
    if (body + size > s.size()) {
      error = path + ": chunk '" + id + "' runs past the end";
      return false;
    }
    // The last field read sits at offset 14 and takes two bytes, hence the minimum of 16.
    if (id == "fmt " && size >= 16) {
      if (GetU16(s, body) != 1 || GetU16(s, body + 2) != 1 || GetU16(s, body + 14) != 16) {
        error = path + ": not 16-bit PCM mono";
        return false;
      }
      out.sampleRate = static_cast<int>(GetU32(s, body + 4));
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      // An odd last byte is dropped: a size of 5 gives two samples.
      out.samples.resize(size / 2);
      for (std::size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = static_cast<std::int16_t>(GetU16(s, body + 2 * i));
      }
      return true;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte: a body at 44 with
    // size 5 puts the next chunk at 50.
    at = body + size + (size & 1);
  }
  error = path + ": no format and data chunks";
  return false;
}

}  // namespace sfx
