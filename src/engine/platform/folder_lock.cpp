#include "engine/platform/folder_lock.h"

#include <cerrno>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eng::platform {

#if defined(__unix__) || defined(__APPLE__)
FolderLock::~FolderLock() {
  if (handle_ >= 0) ::close(handle_);
}

FolderLock::Outcome FolderLock::Acquire(const std::string& folder, std::string& error) {
  if (handle_ >= 0) return Outcome::Held;
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + folder + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Outcome::Taken;
    error = "cannot lock " + folder + ": " + std::strerror(why);
    return Outcome::Unavailable;
  }
  handle_ = fd;
  return Outcome::Held;
}
#else
FolderLock::~FolderLock() = default;

FolderLock::Outcome FolderLock::Acquire(const std::string&, std::string& error) {
  error = "no folder locks on this system";
  return Outcome::Unavailable;
}
#endif

}  // namespace eng::platform
