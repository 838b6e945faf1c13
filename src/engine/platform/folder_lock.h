#pragma once
#include <string>

namespace eng::platform {

// A lock on a folder of the user's that one process at a time holds (two copies of the game
// saving into one data folder would each write over what the other saved). The system lets go of
// it when the process ends, however it ends; nothing is written into the folder for it.
class FolderLock {
 public:
  enum class Outcome { Held, Taken, Unavailable };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Held: this process has it now. Taken: another process (or another lock of this one) holds it.
  // Unavailable: the folder cannot be opened or locked (not made yet, a system without locks),
  // with the reason.
  Outcome Acquire(const std::string& folder, std::string& error);
  // False when the folder at `folder` is no longer the one held: it was deleted (or deleted and
  // made again) since, and a lock on what is gone keeps nobody out of its new namesake.
  bool StillHolds(const std::string& folder) const;
  void Release();

 private:
  int handle_ = -1;
};

}  // namespace eng::platform
