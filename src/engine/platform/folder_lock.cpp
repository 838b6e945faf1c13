/*
 * Holds an flock on the folder's own descriptor for as long as handle_ is open, so closing the
 * descriptor is how the lock is let go. Where there is no such call, Acquire answers Unavailable.
 */
#include "engine/platform/folder_lock.h"

#include <cerrno>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng::platform {

#if defined(__unix__) || defined(__APPLE__)
FolderLock::~FolderLock() {
  if (handle_ >= 0) ::close(handle_);
}

FolderLock::Outcome FolderLock::Acquire(const std::string& folder, std::string& error) {
  // The folder is not compared with the one already held, so call Release before locking a
  // different one.
  if (handle_ >= 0) return Outcome::Held;
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + folder + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for it.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Kept because close may overwrite errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Outcome::Taken;
    error = "cannot lock " + folder + ": " + std::strerror(why);
    return Outcome::Unavailable;
  }
  handle_ = fd;
  return Outcome::Held;
}

bool FolderLock::StillHolds(const std::string& folder) const {
  struct stat held {};
  struct stat named {};
  if (handle_ < 0 || ::fstat(handle_, &held) != 0) return false;
  if (::stat(folder.empty() ? "." : folder.c_str(), &named) != 0) return false;
  // Device and inode together identify a folder, so one made again under the old name is told
  // apart.
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void FolderLock::Release() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
}
#else
FolderLock::~FolderLock() = default;

FolderLock::Outcome FolderLock::Acquire(const std::string&, std::string& error) {
  error = "no folder locks on this system";
  return Outcome::Unavailable;
}

bool FolderLock::StillHolds(const std::string&) const { return false; }

void FolderLock::Release() {}
#endif

}  // namespace eng::platform
