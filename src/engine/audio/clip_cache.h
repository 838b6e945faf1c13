#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace eng {

class AssetUse;
class AudioOutput;
class ContentFiles;
class Logger;

// Every clip is loaded and uploaded once, keyed by its content path, and shared after that.
// A clip longer than kStreamSeconds streams from its file when the output can stream; the silent
// output is given lengths alone, so nothing is decoded for it.
class ClipCache {
 public:
  static constexpr double kStreamSeconds = 10.0;

  ClipCache(ContentFiles* files, AudioOutput& output, Logger& log) : files_(files), output_(output), log_(log) {}
  ~ClipCache();
  ClipCache(const ClipCache&) = delete;
  ClipCache& operator=(const ClipCache&) = delete;

  // Throws ContentError naming the file when the path is unsafe, the file missing or damaged.
  AudioClip Load(const std::string& contentPath);
  // A clip made in code (tests, tones), under a name of its own.
  AudioClip Add(const std::string& name, ClipData data);
  std::size_t size() const { return clips_.size(); }
  // Lets go of the clips the scene now in does not name and nothing else holds; returns how many.
  int ReleaseUnnamed();

 private:
  AudioClip Keep(const std::string& key, ClipData data);
  // The clip's format and length from its header alone, when that is all it needs here.
  bool ReadHeaderOnly(const std::string& path, ClipData& clip, std::string& bytes);

  ContentFiles* files_;
  AudioOutput& output_;
  Logger& log_;
  std::unordered_map<std::string, std::shared_ptr<ClipData>> clips_;
};

}  // namespace eng
