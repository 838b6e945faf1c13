#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// The only place that touches the file system directly.
namespace eng::platform {

bool FileExists(const std::string& path);
// Why `path` is no file to read (a folder, or a pipe or a device, which would block at the open or
// never end), or empty: a regular file, nothing, or a path the system cannot say of (a phone's
// packaged assets, which SDL opens).
std::string NotAFile(const std::string& path);
// When a file of the real file system last changed, as a number that grows with time (a desktop
// watch of content files); 0 when it cannot be asked.
long long FileChangeStamp(const std::string& path);
// Reads content through SDL_RWops. On failure returns false with a reason in `error`.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

// A file of the user's (the store, an input script) read from the real file system. Only a path
// that names nothing is Missing; a folder, a pipe or device, a refused open or a failed read is
// Failed with the reason, so a caller never takes a file it could not read for an absent one.
// `streams` also takes a pipe or a device (an input script from `<(...)`), read to its end.
enum class ReadOutcome { Read, Missing, Failed };
ReadOutcome ReadUserFile(const std::string& path, std::string& out, std::string& error, bool streams = false);

// Temporary file beside the target, flushed to disk, then renamed over it: a crash leaves either
// the old file or the new one, never half of one. A symbolic link stays a link: its target is
// replaced.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error);
// An output the user names (a state dump, a recording, a screenshot): a regular file, or nothing,
// is replaced atomically; a device or a pipe is written in place and never replaced; a folder is
// refused.
bool WriteUserFile(const std::string& path, const std::string& data, std::string& error);
// An output the user names that is written as the run goes (a frame profile), by the rules of
// WriteUserFile: a regular file, or nothing, is written beside and put in place by Close, so a run
// that dies leaves the old file; a device or a pipe is written in place; a folder is refused.
// Writes go straight to the system, so they take nothing from the heap.
class OutputStream {
 public:
  OutputStream() = default;
  ~OutputStream();  // a stream never closed is dropped: its temporary goes, the old file stays
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  bool Open(const std::string& path, std::string& error);
  bool Write(const char* data, std::size_t size, std::string& error);
  bool Close(std::string& error);
  bool isOpen() const { return handle_ >= 0 || file_ != nullptr; }

 private:
  int handle_ = -1;           // where there are file descriptors
  std::FILE* file_ = nullptr;  // elsewhere
  std::string path_;  // where the data ends up
  std::string temp_;  // written first; empty when writing in place
};

// True when `path` (through its links) is a regular file that nobody may write to: someone made it
// read-only, which a write by rename would undo.
bool IsReadOnlyFile(const std::string& path);
// True when `path` (through its links) names nothing or a regular file, which a write replaces.
bool IsReplaceable(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to, std::string& error);
// Moves `from` to `base`, or to `base-2`, `base-3`, ... when that name is taken: nothing already
// there is ever replaced. Returns the name used, or empty with the reason in `error`.
std::string RenameAside(const std::string& from, const std::string& base, std::string& error);
bool MakeDirectories(const std::string& path, std::string& error);
// The user's data folder for this game, not made yet; empty when the user has no home folder.
std::string PreferencePath();

}  // namespace eng::platform
