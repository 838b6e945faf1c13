#include "engine/audio/clip_cache.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/clip_decoder.h"
#include "engine/content/content_files.h"
#include "engine/core/log.h"

namespace eng {

AudioClip ClipCache::Load(const std::string& contentPath) {
  std::string path;
  std::string why;
  if (!ContentFiles::TryNormalize(contentPath, {}, path, why)) throw ContentError(contentPath, "", "", why);
  if (auto it = clips_.find(path); it != clips_.end()) return AudioClip(it->second);
  if (files_ == nullptr) throw ContentError(path, "", "", "there is no content folder to load the clip from");
  const std::string bytes = files_->ReadText(path);
  return Keep(path, DecodeClip(bytes, path));
}

AudioClip ClipCache::Add(const std::string& name, ClipData data) {
  data.path = name;
  return Keep(name, std::move(data));
}

AudioClip ClipCache::Keep(const std::string& key, ClipData data) {
  auto clip = std::make_shared<ClipData>(std::move(data));
  if (!output_.Upload(*clip)) log_.Warning("audio: the sound output refused clip " + key + "; it will play nothing");
  clips_[key] = clip;
  return AudioClip(std::move(clip));
}

}  // namespace eng
