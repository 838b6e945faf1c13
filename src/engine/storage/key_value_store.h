#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/folder_lock.h"

namespace eng {

class Logger;

// The integers of a store file's text; false with the reason when it is no JSON object. A key
// whose value is no integer in range is left out and said in `dropped`.
bool ParseStoreText(const std::string& text, std::map<std::string, int>& out, std::vector<std::string>& dropped,
                    std::string& problem);

// Integers by string key, kept in one file of the user's data folder. Changes are written at the
// end of the frame (and on Flush) atomically. A damaged file is kept aside, never overwritten (when
// only some keys are bad, the others are kept and written to a new file); a
// file that exists but cannot be read is left alone and this run saves nothing, and so is a file
// made read-only and a file another copy of the game holds (the lock is on the folder the file is in).
// A folder deleted while the game runs is made again at the next write, and locked again.
class KeyValueStore {
 public:
  // An empty `path` keeps the store in memory only.
  KeyValueStore(std::string path, Logger& log);

  bool Has(const std::string& key) const { return values_.contains(key); }
  int Get(const std::string& key, int fallback = 0) const;
  void Set(const std::string& key, int value);
  void Delete(const std::string& key);
  // Takes the room for a key that a later Set may add (the map's node and the key's text), so
  // that Set takes nothing from the heap. Until then the key is not in the store nor in its file.
  void Reserve(const std::string& key);
  const std::map<std::string, int>& values() const { return values_; }
  // True the first time it is asked about `key` holding `value`, so a value the game refuses is
  // reported once a run instead of by every scene that reads it.
  bool FirstRefusal(const std::string& key, int value) const;

  // Writes pending changes; returns false when they were not written. A failing file is reported
  // once, not at every attempt.
  bool Flush();
  // The end of a frame: writes pending changes, but after a failed write only once something
  // changed again, so a full disk is not hit every frame.
  void FlushIfDue();
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }
  // False when the file could not be read: changes stay in memory for this run.
  bool saving() const { return saving_; }
  // Where a damaged file was moved, or empty.
  const std::string& setAside() const { return setAside_; }

 private:
  void TakeLock();
  void Load();
  // Adds a new key from a node Reserve made; false when it made none.
  bool SetReserved(const std::string& key, int value);
  // Moves the file aside, saying `said` of it.
  void SetAside(const std::string& said);

  std::string path_;
  std::string folder_;
  Logger& log_;
  std::map<std::string, int> values_;
  // Nodes made by Reserve, moved into values_ when their key is set.
  std::vector<std::map<std::string, int>::node_type> spare_;
  std::string setAside_;
  mutable std::map<std::string, int> refused_;
  platform::FolderLock lock_;
  bool locked_ = false;
  bool folderHeld_ = false;  // this store had its folder once: one that vanishes is made again
  bool inUseElsewhere_ = false;
  bool dirty_ = false;
  bool saving_ = true;
  bool lastWriteFailed_ = false;
  bool changedSinceFailure_ = false;
  bool failureReported_ = false;
};

}  // namespace eng
