#pragma once
#include <string>
#include <string_view>

#include "engine/core/frame_profile.h"
#include "engine/platform/files.h"

namespace eng {

// The sink of `--profile FILE`: frame lines gather in a buffer taken once and go to the file
// whenever it fills, so a steady frame neither allocates nor waits on the disk. The first failed
// write ends the profile (the game plays on) and is reported by Close.
class ProfileFile : public ProfileSink {
 public:
  static constexpr std::size_t kBuffer = 64 * 1024;

  bool Open(const std::string& path, std::string& error);
  void Write(std::string_view line) override;
  // Writes what is left and puts the file in place; false with the first fault.
  bool Close(std::string& error);

 private:
  void Flush();

  platform::OutputStream out_;
  std::string buffer_;
  std::string error_;
  std::string path_;
};

}  // namespace eng
