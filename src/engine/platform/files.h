#pragma once
#include <string>

// The only place that touches the file system directly.
namespace eng::platform {

bool FileExists(const std::string& path);
// Reads through SDL_RWops. On failure returns false with a reason in `error`.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);
// Temporary file beside the target, flushed to disk, then renamed over it: a crash leaves either
// the old file or the new one, never half of one.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error);
bool RenameFile(const std::string& from, const std::string& to, std::string& error);
bool MakeDirectories(const std::string& path, std::string& error);
// The user's data folder for this game (SDL's preference path), with a trailing slash.
std::string PreferencePath();

}  // namespace eng::platform
