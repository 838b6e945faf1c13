#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace eng {

class AudioOutput;
class ContentFiles;
class Logger;

// Every clip is decoded and uploaded once, keyed by its content path, and shared after that.
class ClipCache {
 public:
  ClipCache(const ContentFiles* files, AudioOutput& output, Logger& log) : files_(files), output_(output), log_(log) {}

  // Throws ContentError naming the file when the path is unsafe, the file missing or damaged.
  AudioClip Load(const std::string& contentPath);
  // A clip made in code (tests, tones), under a name of its own.
  AudioClip Add(const std::string& name, ClipData data);
  std::size_t size() const { return clips_.size(); }

 private:
  AudioClip Keep(const std::string& key, ClipData data);

  const ContentFiles* files_;
  AudioOutput& output_;
  Logger& log_;
  std::unordered_map<std::string, std::shared_ptr<const ClipData>> clips_;
};

}  // namespace eng
