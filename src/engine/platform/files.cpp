/*
 * Reads content through SDL, and the user's own files through POSIX descriptors or, on other
 * systems, through std::filesystem, SDL and stdio. A write that replaces a file goes to a
 * neighbour with ".tmp" added to its name, which is then renamed over the target.
 * WriteFileAtomically does this in one call; OutputStream spreads it over Open, Write and Close,
 * and drops the new data if it is destroyed before Close. In the POSIX half an empty temp_ means
 * that the stream writes in place, to a device or a pipe.
 */
#include "engine/platform/files.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng::platform {

// stat follows symbolic links, so a link to a folder is reported as a folder. Without POSIX the
// answer is always empty, and the open that comes after has to decide.
std::string NotAFile(const std::string& path) {
#if defined(__unix__) || defined(__APPLE__)
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file (a pipe or a device)";
#else
  (void)path;
  return {};
#endif
}

// True also for a folder, a pipe or a device, so it does not promise that the path can be read;
// ReadWholeFile refuses those with the reason. The type is asked before the open because opening a
// pipe for reading can wait for a writer.
bool FileExists(const std::string& path) {
  if (!NotAFile(path).empty()) return true;  // there; reading it says what it is
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

// The number counts ticks of the file clock, whose unit and starting point differ between systems.
// Compare it with another stamp from the same system; do not read it as seconds.
long long FileChangeStamp(const std::string& path) {
  std::error_code ec;
  auto stamp = std::filesystem::last_write_time(path, ec);
  return ec ? 0 : static_cast<long long>(stamp.time_since_epoch().count());
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  if (const std::string what = NotAFile(path); !what.empty()) {
    error = "cannot read the file: " + what;
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) {
    error = "cannot open the file (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  // Cleared only once the file is open, so a refused or missing file leaves the caller's old text
  // in `out`.
  out.clear();
  // Read in one go when the size is known (a 2 MB picture grew its string a hundred times); the
  // loop takes what is left, or all of it when the size is not known.
  if (Sint64 size = SDL_RWsize(rw); size > 0) {
    out.resize(static_cast<std::size_t>(size));
    // The second resize cuts the string to the bytes that arrived: with a size of 100 and 80 bytes
    // read, 80 stay and the loop appends after them.
    out.resize(SDL_RWread(rw, out.data(), 1, out.size()));
  }
  char buffer[16384];
  for (;;) {
    std::size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (n == 0) break;
    out.append(buffer, n);
  }
  SDL_RWclose(rw);
  return true;
}

#if defined(__unix__) || defined(__APPLE__)
namespace {
std::string Reason(int err) { return std::strerror(err); }

// write may take fewer bytes than offered, so the loop goes on from where it stopped: of 10000
// bytes with 4096 taken, p moves on by 4096 and 5904 are left. Empty data writes nothing and
// succeeds. `name` serves the error text alone, and the descriptor stays open for the caller to
// close.
bool WriteAll(int fd, const std::string& data, const std::string& name, std::string& error) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal came before any byte was taken, so the same range is offered again.
      if (errno == EINTR) continue;
      error = "cannot write " + name + ": " + Reason(errno);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is none). A loop or a
// chain too long to follow gives an empty path.
std::string FinalTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p = path;
  // Follows one link a turn, and the bound ends a loop of links that point at each other.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    // symlink_status looks at the name itself. A name that does not exist is no link either, so a
    // new file, or the missing target of a dangling link, comes back as the path to create.
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return {};
    // A relative target counts from the folder of its link, not from the working directory: a link
    // a/x that holds b/y leads to a/b/y.
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return {};
}
}  // namespace

// Opens first and then asks the descriptor for its type, so the file judged is the file read even
// if the name changes hands in between. `out` is empty unless the outcome is Read.
ReadOutcome ReadUserFile(const std::string& path, std::string& out, std::string& error, bool streams) {
  out.clear();
  // Unless streams are wanted, not blocking: a pipe in a file's place must not hold start-up
  // until someone writes to it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (streams ? 0 : O_NONBLOCK));
  if (fd < 0) {
    // Also the answer for a dangling link or for a missing folder on the way to the file.
    if (errno == ENOENT) return ReadOutcome::Missing;
    error = "cannot open " + path + ": " + Reason(errno);
    return ReadOutcome::Failed;
  }
  struct stat st {};
  bool fstatOk = ::fstat(fd, &st) == 0;
  // With `streams` a folder is still refused, while a pipe or a device passes.
  if (!fstatOk || S_ISDIR(st.st_mode) || (!S_ISREG(st.st_mode) && !streams)) {
    error = S_ISDIR(st.st_mode) ? path + " is a folder, not a file" : path + " is not a regular file";
    ::close(fd);
    return ReadOutcome::Failed;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // For a pipe this comes when its last writer has closed it.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot read " + path + ": " + Reason(errno);
      ::close(fd);
      // Drops what was read before the failure, so half a file cannot pass for a whole one.
      out.clear();
      return ReadOutcome::Failed;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

// The steps depend on their order: write, flush, close, rename, flush the folder. On the failures
// handled before the rename the old file has not been touched.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  // A rename over a link would replace the link, so the real target is found first. The temporary
  // then lies in the target's own folder, which keeps both on one file system, as rename needs.
  const std::string target = FinalTarget(path);
  if (target.empty()) {
    error = "cannot follow the links of " + path;
    return false;
  }
  const std::string temp = target + ".tmp";
  // O_TRUNC empties a temporary left by a run that died, so none of its bytes end up in the new
  // file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + Reason(errno);
    return false;
  }
  if (!WriteAll(fd, data, temp, error)) {
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // The data has to reach the disk before the rename does; the other way round, a crash could
  // leave the new name on a file with missing contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + temp + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + target + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with the folder flushed.
  std::string dir = std::filesystem::path(target).parent_path().string();
  // A bare file name has an empty parent, which means the working directory. A folder that cannot
  // be opened or flushed is not reported, because the new file is already in place.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// All three write bits must be off: mode 0444 counts as read-only, 0644 does not. This looks at
// the mode and not at whether the current user may write; a path that cannot be examined gives
// false.
bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Any failure of stat gives true, not just a missing file, so the write that follows meets the
// real obstacle and reports it.
bool IsReplaceable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// Close resets handle_ whether it succeeds or not, so this acts only on a stream still open. A
// stream writing in place has no temporary to remove.
OutputStream::~OutputStream() {
  if (handle_ < 0) return;
  ::close(handle_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool OutputStream::Open(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = path + " is a folder";
    return false;
  }
  // What stat cannot find is treated as a file to be made, and takes the temporary's route like a
  // regular file.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    path_ = FinalTarget(path);
    if (path_.empty()) {
      error = "cannot follow the links of " + path;
      return false;
    }
    temp_ = path_ + ".tmp";
    handle_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle_ < 0) {
      error = "cannot create " + temp_ + ": " + Reason(errno);
      // No temporary was made, so no name is kept: a filled temp_ tells the other methods that
      // there is one.
      temp_.clear();
    }
    return handle_ >= 0;
  }
  // A device or a pipe. A pipe nobody reads fails at once instead of hanging.
  path_ = path;
  handle_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (handle_ < 0) {
    error = "cannot open " + path + ": " + (errno == ENXIO ? std::string("nothing reads from it") : Reason(errno));
    return false;
  }
  int flags = ::fcntl(handle_, F_GETFL);
  // Not blocking was wanted for the open alone. Left on, a full pipe would make write fail with
  // EAGAIN, which Write reports as an error; now it waits for the reader.
  if (flags >= 0) ::fcntl(handle_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

// Needs a successful Open. A failure is not remembered: a later Close still puts the part already
// written in place, while destroying the stream instead keeps the old file.
bool OutputStream::Write(const char* data, std::size_t size, std::string& error) {
  while (size > 0) {
    ssize_t n = ::write(handle_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + (temp_.empty() ? path_ : temp_) + ": " + Reason(errno);
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closing a stream that is not open succeeds and does nothing, so a second Close is harmless. For
// a regular file the data appears under its final name here and not before.
bool OutputStream::Close(std::string& error) {
  if (handle_ < 0) return true;
  const int fd = handle_;
  // Given up before the outcome is known, so neither the destructor nor another Close closes this
  // number again; the system may have handed it to a different file by then.
  handle_ = -1;
  if (temp_.empty()) {
    // Some file systems report a failed write only at the close, so its result counts.
    if (::close(fd) == 0) return true;
    error = "cannot write " + path_ + ": " + Reason(errno);
    return false;
  }
  const std::string temp = std::move(temp_);
  // A moved-from string has no promised contents, and temp_ must be empty once the temporary is no
  // longer the stream's.
  temp_.clear();
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + temp + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path_ + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Picks the route by what the path names now: nothing or a regular file goes to
// WriteFileAtomically, a folder is refused, and the rest is opened and written directly.
bool WriteUserFile(const std::string& path, const std::string& data, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return WriteFileAtomically(path, data, error);
  if (S_ISDIR(st.st_mode)) {
    error = path + " is a folder";
    return false;
  }
  // A device or a pipe: written in place. A pipe nobody reads fails at once instead of hanging.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open " + path + ": " + (errno == ENXIO ? std::string("nothing reads from it") : Reason(errno));
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Blocking again after the open, so that WriteAll waits on a full pipe instead of failing.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool ok = WriteAll(fd, data, path, error);
  // The descriptor is closed in either case, but its error is used only when the writing went
  // well, so the first reason is kept.
  if (::close(fd) != 0 && ok) {
    error = "cannot write " + path + ": " + Reason(errno);
    ok = false;
  }
  return ok;
}

// With the base "old" it tries old, old-2, old-3 and so on up to old-1000, and stops at the first
// name it gets or at the first error other than a taken name.
std::string RenameAside(const std::string& from, const std::string& base, std::string& error) {
  for (int n = 1; n <= 1000; ++n) {
    std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    // A hard link claims the name only if it is free; the old name goes once the new one holds.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return to;
    }
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) {
      // A file system without hard links: check, then rename (not proof against a race).
      struct stat st {};
      // lstat and not stat, so a dangling link also counts as a taken name.
      if (::lstat(to.c_str(), &st) == 0) continue;
      if (::rename(from.c_str(), to.c_str()) == 0) return to;
    }
    error = "cannot move " + from + " aside to " + to + ": " + Reason(errno);
    return {};
  }
  error = "cannot move " + from + " aside: every name beside it is taken";
  return {};
}
#else
// Pipes and devices are refused here whatever the last argument says.
ReadOutcome ReadUserFile(const std::string& path, std::string& out, std::string& error, bool) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return ReadOutcome::Missing;
  // When the status cannot be had, the type is none and not not_found, so the result is Failed and
  // the file is not taken for absent.
  if (status.type() != std::filesystem::file_type::regular) {
    error = path + " is not a regular file";
    return ReadOutcome::Failed;
  }
  return ReadWholeFile(path, out, error) ? ReadOutcome::Read : ReadOutcome::Failed;
}

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  std::string temp = path + ".tmp";
  SDL_RWops* rw = SDL_RWFromFile(temp.c_str(), "wb");
  if (rw == nullptr) {
    error = "cannot create " + temp + ": " + SDL_GetError();
    return false;
  }
  bool ok = SDL_RWwrite(rw, data.data(), 1, data.size()) == data.size();
  // The close stands first in the expression so that it runs even after a short write. Its result
  // counts because buffered bytes may reach the disk only then.
  ok = SDL_RWclose(rw) == 0 && ok;
  if (!ok) {
    error = "cannot write " + temp;
    return false;
  }
  return RenameFile(temp, path, error);
}

bool IsReadOnlyFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return !ec && st.type() == fs::file_type::regular && (st.permissions() & write) == fs::perms::none;
}

// A status that cannot be had gives the type none, and so false.
bool IsReplaceable(const std::string& path) {
  std::error_code ec;
  auto type = std::filesystem::status(path, ec).type();
  return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular;
}

bool WriteUserFile(const std::string& path, const std::string& data, std::string& error) {
  if (!IsReplaceable(path)) {
    error = path + " is not a regular file";
    return false;
  }
  return WriteFileAtomically(path, data, error);
}

std::string RenameAside(const std::string& from, const std::string& base, std::string& error) {
  for (int n = 1; n <= 1000; ++n) {
    std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    // Tested first because RenameFile would replace a file that already has this name.
    if (std::filesystem::exists(to, ec)) continue;
    return RenameFile(from, to, error) ? to : std::string();
  }
  error = "cannot move " + from + " aside: every name beside it is taken";
  return {};
}

OutputStream::~OutputStream() {
  if (file_ == nullptr) return;
  // Closed before the removal, since some systems refuse to delete an open file.
  std::fclose(file_);
  std::remove(temp_.c_str());
}

bool OutputStream::Open(const std::string& path, std::string& error) {
  if (!IsReplaceable(path)) {
    error = path + " is not a regular file";
    return false;
  }
  path_ = path;
  temp_ = path + ".tmp";
  file_ = std::fopen(temp_.c_str(), "wb");
  if (file_ == nullptr) error = "cannot create " + temp_;
  return file_ != nullptr;
}

// stdio may hold bytes back in its buffer, so a full disk can show up only when Close calls
// fclose.
bool OutputStream::Write(const char* data, std::size_t size, std::string& error) {
  if (std::fwrite(data, 1, size, file_) == size) return true;
  error = "cannot write " + temp_;
  return false;
}

bool OutputStream::Close(std::string& error) {
  if (file_ == nullptr) return true;
  const bool ok = std::fclose(file_) == 0;
  // fclose ends the stream even when it fails, so the pointer is dropped in both cases and the
  // destructor leaves it alone.
  file_ = nullptr;
  if (!ok) {
    error = "cannot write " + temp_;
    std::remove(temp_.c_str());
    return false;
  }
  std::remove(path_.c_str());
  return RenameFile(temp_, path_, error);
}
#endif

// Replaces an existing file at `to`. A move between file systems fails with an error and is not
// turned into a copy.
bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) {
    error = "cannot rename " + from + " to " + to + ": " + ec.message();
    return false;
  }
  return true;
}

// Makes missing parents too; a folder that is already there counts as success.
bool MakeDirectories(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = "cannot create folder " + path + ": " + ec.message();
    return false;
  }
  return true;
}

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
// HOME is taken if it is an absolute path; otherwise the password database is asked for the
// current user's folder.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, and the fixed size is used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is no error for getpwuid_r: it returns 0 and leaves `found` null, so
  // both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  // pw_dir points into `buffer`, so it is copied into the returned string before the buffer goes.
  return found->pw_dir != nullptr && found->pw_dir[0] == '/' ? found->pw_dir : std::string();
}
#endif
}  // namespace

std::string PreferencePath() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL's own takes a relative XDG_DATA_HOME or HOME as it stands, a folder under wherever the
  // game was started; the XDG rules ignore a relative one.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/ridgerun/ridgerun";
  }
  const std::string home = HomeFolder();
  // An empty home stays empty; adding the rest would give a path at the root of the file system.
  return home.empty() ? home : home + "/.local/share/ridgerun/ridgerun";
#else
  // SDL allocates this string, so it is copied and handed back with SDL_free. It ends in a
  // separator, unlike the Linux paths above.
  char* p = SDL_GetPrefPath("ridgerun", "ridgerun");
  if (p == nullptr) return {};
  std::string path = p;
  SDL_free(p);
  return path;
#endif
}

}  // namespace eng::platform
