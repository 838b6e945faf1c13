#include "engine/platform/files.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng::platform {

bool FileExists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) {
    error = "cannot open the file (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  out.clear();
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
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + std::strerror(errno);
    return false;
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + temp + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + temp + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with the folder flushed.
  std::string dir = std::filesystem::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
#else
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  std::string temp = path + ".tmp";
  SDL_RWops* rw = SDL_RWFromFile(temp.c_str(), "wb");
  if (rw == nullptr) {
    error = "cannot create " + temp + ": " + SDL_GetError();
    return false;
  }
  bool ok = SDL_RWwrite(rw, data.data(), 1, data.size()) == data.size();
  ok = SDL_RWclose(rw) == 0 && ok;
  if (!ok) {
    error = "cannot write " + temp;
    return false;
  }
  return RenameFile(temp, path, error);
}
#endif

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) {
    error = "cannot rename " + from + " to " + to + ": " + ec.message();
    return false;
  }
  return true;
}

bool MakeDirectories(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = "cannot create folder " + path + ": " + ec.message();
    return false;
  }
  return true;
}

std::string PreferencePath() {
  char* p = SDL_GetPrefPath("ridgerun", "ridgerun");
  if (p == nullptr) return "./";
  std::string path = p;
  SDL_free(p);
  return path;
}

}  // namespace eng::platform
