/*
 * Shares clips by normalized path and manages their uploads to the output. Load looks in the map,
 * then tries to get by on the file's header, and otherwise reads and decodes the whole file; both
 * loading routes end in Keep, which uploads, names and stores the clip. ReleaseUnnamed and the
 * destructor call the output to release clips, so the output must outlive the cache.
 */
#include "engine/audio/clip_cache.h"

#include <SDL.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/clip_decoder.h"
#include "engine/content/content_files.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

namespace {
constexpr std::size_t kHeadBytes = 4096;  // a WAV file's headers fit in this

// The first `n` bytes of the file, and its size; false when it cannot be opened.
bool ReadHead(const std::string& fullPath, std::size_t n, std::string& head, std::size_t& size) {
  // The whole read that follows refuses it with the reason.
  if (!platform::NotAFile(fullPath).empty()) return false;
  SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (rw == nullptr) return false;
  const Sint64 total = SDL_RWsize(rw);
  head.resize(n);
  // Shrinks to what was really read: a 300-byte file gives a 300-byte head, whose size also serves
  // when SDL reports no file size.
  head.resize(SDL_RWread(rw, head.data(), 1, n));
  SDL_RWclose(rw);
  size = total > 0 ? static_cast<std::size_t>(total) : head.size();
  return true;
}
}  // namespace

ClipCache::~ClipCache() {
  for (auto& [key, clip] : clips_) output_.Release(*clip);
}

bool ClipCache::ReadHeaderOnly(const std::string& path, ClipData& clip, std::string& bytes) {
  std::size_t size = 0;
  if (!ReadHead(files_->FullPath(path), kHeadBytes, bytes, size)) return false;
  if (bytes.size() < 4 || bytes.compare(0, 4, "RIFF") != 0) return false;
  WavLayout layout;
  // False means the headers go on past the bytes read, and Load falls back to the full read; a
  // malformed header throws instead.
  if (!ReadWavLayout(bytes, size, clip, layout, path)) return false;
  if (!output_.NeedsSamples()) return true;
  // A clip of exactly kStreamSeconds still counts as short and is decoded whole.
  if (!output_.Streams() || clip.length() <= kStreamSeconds) return false;
  clip.streamFile = files_->FullPath(path);
  clip.wav = layout;
  return true;
}

AudioClip ClipCache::Load(const std::string& contentPath) {
  std::string path;
  std::string why;
  if (!ContentFiles::TryNormalize(contentPath, {}, path, why)) throw ContentError(contentPath, "", "", why);
  if (auto it = clips_.find(path); it != clips_.end()) {
    if (files_ != nullptr) files_->use().Name(*it->second);
    return AudioClip(it->second);
  }
  if (files_ == nullptr) throw ContentError(path, "", "", "there is no content folder to load the clip from");
  ClipData header;
  std::string head;
  if (ReadHeaderOnly(path, header, head)) return Keep(path, std::move(header));
  const std::string bytes = files_->ReadText(path);
  return Keep(path, DecodeClip(bytes, path));
}

AudioClip ClipCache::Add(const std::string& name, ClipData data) {
  data.path = name;
  // A frame count given by the caller is kept; otherwise 1000 stereo samples make 500 frames.
  if (data.channels > 0 && data.frameCount == 0) data.frameCount = data.samples.size() / static_cast<std::size_t>(data.channels);
  return Keep(name, std::move(data));
}

AudioClip ClipCache::Keep(const std::string& key, ClipData data) {
  auto clip = std::make_shared<ClipData>(std::move(data));
  // A refused clip is still stored, so loading it again returns the same clip without another
  // upload.
  if (!output_.Upload(*clip)) {
    log_.Warning("audio: the sound output refused clip " + key + "; it will play nothing");
  } else if (!output_.NeedsSamplesAfterUpload()) {
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<std::int16_t>().swap(clip->samples);  // the output holds its own copy
  }
  if (files_ != nullptr) files_->use().Name(*clip);
  clips_[key] = clip;
  return AudioClip(std::move(clip));
}

int ClipCache::ReleaseUnnamed() {
  if (files_ == nullptr) return 0;
  int released = 0;
  // The map itself holds one reference, so a use count above 1 means another holder. The iterator
  // is advanced by hand because erase invalidates it and returns the next one.
  for (auto it = clips_.begin(); it != clips_.end();) {
    // A clip still held (a cached template, a source playing it) stays whole.
    if (files_->use().NamedNow(*it->second) || it->second.use_count() > 1) {
      ++it;
      continue;
    }
    output_.Release(*it->second);
    it = clips_.erase(it);
    ++released;
  }
  return released;
}

}  // namespace eng
