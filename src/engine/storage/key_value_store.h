#pragma once
#include <map>
#include <string>

namespace eng {

class Logger;

// Integers by string key, kept in one file of the user's data folder. Changes are written at the
// end of the frame (and on Flush) atomically. A damaged file is kept aside, never overwritten.
class KeyValueStore {
 public:
  // An empty `path` keeps the store in memory only.
  KeyValueStore(std::string path, Logger& log);

  bool Has(const std::string& key) const { return values_.contains(key); }
  int Get(const std::string& key, int fallback = 0) const;
  void Set(const std::string& key, int value);
  void Delete(const std::string& key);
  const std::map<std::string, int>& values() const { return values_; }

  // Writes pending changes; logs and returns false when the file cannot be written.
  bool Flush();
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }
  // Where a damaged file was moved, or empty.
  const std::string& setAside() const { return setAside_; }

 private:
  void Load();

  std::string path_;
  Logger& log_;
  std::map<std::string, int> values_;
  std::string setAside_;
  bool dirty_ = false;
};

}  // namespace eng
