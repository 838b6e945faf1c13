/*
 * Turns WAV and Ogg Vorbis bytes into ClipData with interleaved 16-bit samples, mono or stereo.
 * DecodeClip picks the decoder by the first four bytes. WAV takes two steps, ReadWavLayout to find
 * the samples and their format and ConvertWavSamples to convert them, so a caller can take the
 * header alone. Ogg Vorbis goes through libvorbisfile, with callbacks that read from memory. Input
 * that is refused throws ContentError with the path, by way of Fail.
 */
#include "engine/audio/clip_decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include "engine/content/content_error.h"

namespace eng {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw ContentError(path, "", "", what); }

// Little-endian whatever the machine's byte order, built from the highest byte down: hex 10 27 00
// 00 gives 10000. The caller makes sure that four bytes are there.
std::uint32_t U32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t U16(std::string_view s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

// NaN and infinities become silence; clamp alone would let NaN through to lround. Scaling by 32767
// keeps 1.0 within range, and 0.5 rounds to 16384.
std::int16_t FromFloat(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void CheckFormat(int channels, int sampleRate, const std::string& path) {
  if (channels < 1 || channels > 2) Fail(path, std::to_string(channels) + " channels; clips are mono or stereo");
  if (sampleRate < 1000 || sampleRate > 192000) Fail(path, "sample rate of " + std::to_string(sampleRate) + " Hz");
}

}  // namespace

// `s` may be just the start of a file of `fileSize` bytes, and false means only that more of it is
// needed. When `s` is the whole file, as in DecodeWav, the result is true or an exception, so the
// return value can be ignored there.
bool ReadWavLayout(std::string_view s, std::size_t fileSize, ClipData& clip, WavLayout& layout, const std::string& path) {
  if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") Fail(path, "not a RIFF/WAVE file");
  clip.path = path;
  int format = 0;
  int bits = 0;
  std::size_t blockAlign = 0;
  for (std::size_t at = 12; at + 8 <= fileSize;) {
    if (at + 8 > s.size()) return false;  // the headers go on past what was read
    const std::string_view id = s.substr(at, 4);
    const std::uint32_t size = U32(s, at + 4);
    const std::size_t body = at + 8;
    // Subtracting avoids an overflow in body + size; the loop condition guarantees that body is at
    // most fileSize.
    if (size > fileSize - body) Fail(path, "chunk '" + std::string(id) + "' runs past the end of the file (truncated?)");
    if (id == "fmt ") {
      if (size < 16) Fail(path, "format chunk too short");
      if (body + size > s.size()) return false;
      format = U16(s, body);
      clip.channels = U16(s, body + 2);
      clip.sampleRate = static_cast<int>(U32(s, body + 4));
      blockAlign = U16(s, body + 12);
      bits = U16(s, body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(s, body + 24);  // extensible: the sub-format's tag
    } else if (id == "data") {
      if (format == 0) Fail(path, "data before the format chunk");
      if (format != 1 && format != 3) Fail(path, "unsupported WAV encoding " + std::to_string(format) + " (PCM or float only)");
      const bool pcm = format == 1;
      if (!(pcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(!pcm && bits == 32)) {
        Fail(path, "unsupported sample size of " + std::to_string(bits) + " bits");
      }
      CheckFormat(clip.channels, clip.sampleRate, path);
      const std::size_t bytesPerSample = static_cast<std::size_t>(bits) / 8;
      // The converter steps through tightly packed samples, so a frame may hold no padding: 16-bit
      // stereo must have a block of 4 bytes.
      if (blockAlign != bytesPerSample * static_cast<std::size_t>(clip.channels)) Fail(path, "inconsistent format chunk");
      // Integer division drops an incomplete last frame, and the layout's byte count is rebuilt
      // from whole frames: 10 bytes of 16-bit stereo give 2 frames and 8 bytes.
      clip.frameCount = size / bytesPerSample / static_cast<std::size_t>(clip.channels);
      if (clip.frameCount == 0) Fail(path, "no samples");
      layout = WavLayout{body, clip.frameCount * blockAlign, pcm, bits};
      return true;
    }
    // RIFF pads chunks to an even length without counting the pad byte, so a 5-byte body advances
    // by 6.
    at = body + size + (size & 1);
  }
  Fail(path, format == 0 ? "no format chunk" : "no data chunk");
}

// `count` is in samples, not frames, so stereo needs twice its frame count, and `out` must have
// room for that many.
void ConvertWavSamples(const char* p, std::size_t count, const WavLayout& layout, std::int16_t* out) {
  const std::size_t bytesPerSample = static_cast<std::size_t>(layout.bits) / 8;
  for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    if (!layout.pcm) {
      float f;
      // Copied rather than cast, since the sample may not be aligned for a float.
      std::memcpy(&f, p, 4);
      out[i] = FromFloat(f);
    } else if (layout.bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes
      // 32512.
      out[i] = static_cast<std::int16_t>((b[0] - 128) << 8);
    } else {
      // Keep the top 16 bits of wider samples.
      out[i] = static_cast<std::int16_t>(b[bytesPerSample - 2] | (b[bytesPerSample - 1] << 8));
    }
  }
}

ClipData DecodeWav(std::string_view s, const std::string& path) {
  ClipData clip;
  WavLayout layout;
  ReadWavLayout(s, s.size(), clip, layout, path);
  clip.samples.resize(clip.frameCount * static_cast<std::size_t>(clip.channels));
  ConvertWavSamples(s.data() + layout.dataOffset, clip.samples.size(), layout, clip.samples.data());
  return clip;
}

namespace {

struct MemoryFile {
  std::string_view bytes;
  std::size_t at = 0;
};

// Works like fread: it copies what is left when less than the request remains, and returns 0 at
// the end. The subtraction cannot wrap, because SeekMem keeps `at` within the block.
std::size_t ReadMem(void* dst, std::size_t size, std::size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  const std::size_t want = size * count;
  const std::size_t n = std::min(want, f->bytes.size() - f->at);
  std::memcpy(dst, f->bytes.data() + f->at, n);
  f->at += n;
  return size ? n / size : 0;
}
// A target outside the block is refused and leaves the position alone. The end itself is allowed,
// as libvorbisfile seeks there to learn the stream's length.
int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(f->at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(f->bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f->bytes.size())) return -1;
  f->at = static_cast<std::size_t>(to);
  return 0;
}
long TellMem(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

ClipData DecodeOggVorbis(std::string_view bytes, const std::string& path) {
  MemoryFile file{bytes};
  OggVorbis_File vf;
  // No close callback: MemoryFile is a local that owns nothing.
  const ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) Fail(path, "not a readable Ogg Vorbis stream");
  ClipData clip;
  clip.path = path;
  const vorbis_info* info = ov_info(&vf, -1);
  clip.channels = info ? info->channels : 0;
  clip.sampleRate = info ? static_cast<int>(info->rate) : 0;
  // OggVorbis_File is a C struct without a destructor, so an exception must pass through ov_clear
  // on its way out.
  try {
    CheckFormat(clip.channels, clip.sampleRate, path);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total is just a hint for reserving and is negative on error; the frame count comes from
    // the samples actually decoded.
    if (total > 0) clip.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(clip.channels));
    char chunk[8192];
    int section = 0;
    for (;;) {
      // Asks for signed 16-bit samples in the machine's own byte order, so the bytes can be copied
      // straight into the vector. The result counts bytes, not samples: 4096 bytes add 2048
      // samples.
      const long n = ov_read(&vf, chunk, sizeof chunk, std::endian::native == std::endian::big ? 1 : 0, 2, 1, &section);
      if (n == 0) break;
      if (n < 0) Fail(path, "damaged Ogg Vorbis data");
      // Chained streams may change format between sections, and one interleaved vector can hold
      // just one channel count.
      if (ov_info(&vf, section)->channels != clip.channels) Fail(path, "channel count changes inside the stream");
      const std::size_t old = clip.samples.size();
      clip.samples.resize(old + static_cast<std::size_t>(n) / 2);
      std::memcpy(clip.samples.data() + old, chunk, static_cast<std::size_t>(n) / 2 * 2);
    }
    clip.frameCount = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    if (clip.frames() == 0) Fail(path, "no samples");
  } catch (...) {
    ov_clear(&vf);
    throw;
  }
  ov_clear(&vf);
  return clip;
}

ClipData DecodeClip(std::string_view bytes, const std::string& path) {
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return DecodeWav(bytes, path);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeOggVorbis(bytes, path);
  Fail(path, "not a WAV or Ogg Vorbis file");
}

}  // namespace eng
