#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

namespace {
// The folder a file is in ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}
}  // namespace

KeyValueStore::KeyValueStore(std::string path, Logger& log)
    : path_(std::move(path)), folder_(FolderOf(path_)), log_(log) {
  if (path_.empty()) {
    saving_ = false;
  } else {
    TakeLock();
    Load();
  }
}

void KeyValueStore::TakeLock() {
  std::string error;
  switch (lock_.Acquire(folder_, error)) {
    case platform::FolderLock::Outcome::Held:
      locked_ = true;
      folderHeld_ = true;
      return;
    case platform::FolderLock::Outcome::Taken:
      // The other copy's saves would be lost under ours, and ours under its.
      inUseElsewhere_ = true;
      saving_ = false;
      log_.Warning("store: " + path_ + " is in use by another copy of the game (its data folder is taken); progress of this run will not be saved");
      return;
    case platform::FolderLock::Outcome::Unavailable:
      // A folder not made yet or one without locks: the write itself tells whether it can be done.
      return;
  }
}

int KeyValueStore::Get(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::Set(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else if (!SetReserved(key, value)) {
    values_.emplace(key, value);
  }
  dirty_ = true;
  changedSinceFailure_ = true;
}

bool KeyValueStore::SetReserved(const std::string& key, int value) {
  auto spare = std::find_if(spare_.begin(), spare_.end(), [&](const auto& n) { return n.key() == key; });
  if (spare == spare_.end()) return false;
  if (spare + 1 != spare_.end()) std::swap(*spare, spare_.back());
  spare_.back().mapped() = value;
  values_.insert(std::move(spare_.back()));
  spare_.pop_back();
  return true;
}

void KeyValueStore::Reserve(const std::string& key) {
  if (values_.contains(key)) return;
  if (std::any_of(spare_.begin(), spare_.end(), [&](const auto& n) { return n.key() == key; })) return;
  std::map<std::string, int> made;
  made.try_emplace(key, 0);
  spare_.push_back(made.extract(made.begin()));
}

bool KeyValueStore::FirstRefusal(const std::string& key, int value) const {
  auto [it, added] = refused_.try_emplace(key, value);
  if (!added && it->second == value) return false;
  it->second = value;
  return true;
}

void KeyValueStore::Delete(const std::string& key) {
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  changedSinceFailure_ = true;
}

bool ParseStoreText(const std::string& text, std::map<std::string, int>& out, std::vector<std::string>& dropped,
                    std::string& problem) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    problem = e.what();
    return false;
  }
  if (!j.is_object()) {
    problem = "expected an object of integers";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (!v.is_number_integer()) {
      dropped.push_back("key '" + it.key() + "' is not an integer");
      continue;
    }
    // Unsigned first: read as signed, 2^64-1 would pass for -1.
    bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                          : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
    if (!inRange) {
      dropped.push_back("key '" + it.key() + "' is out of range");
      continue;
    }
    out[it.key()] = static_cast<int>(v.get<std::int64_t>());
  }
  return true;
}

void KeyValueStore::Load() {
  std::string text;
  std::string error;
  switch (platform::ReadUserFile(path_, text, error)) {
    case platform::ReadOutcome::Missing:
      return;
    case platform::ReadOutcome::Failed:
      // Not "no store": the player's progress may be in there. Leave it be and save nothing.
      saving_ = false;
      log_.Warning("store: " + error + "; progress of this run will not be saved");
      return;
    case platform::ReadOutcome::Read:
      break;
  }
  std::map<std::string, int> loaded;
  std::vector<std::string> dropped;
  std::string problem;
  if (!ParseStoreText(text, loaded, dropped, problem)) {
    if (inUseElsewhere_) {
      // The copy that holds the store deals with it.
      log_.Warning("store: " + path_ + " is damaged (" + problem + "); starting from an empty store");
      return;
    }
    SetAside("is damaged (" + problem + "); starting from an empty store");
    return;
  }
  values_ = std::move(loaded);
  if (!dropped.empty()) {
    // One hand-edited key costs that key, not the difficulty, the best times and the bindings.
    std::string what;
    for (const std::string& d : dropped) what += (what.empty() ? "" : ", ") + d;
    const std::string said = "has keys the game cannot read (" + what + "); they are dropped and the others kept";
    if (inUseElsewhere_) {
      log_.Warning("store: " + path_ + " " + said);
    } else {
      SetAside(said);
      // The file is aside now: the kept keys go back into a new one at the next write.
      dirty_ = true;
      changedSinceFailure_ = true;
    }
    return;
  }
  // A player who made the file read-only wants it kept as it is: the write's rename would not ask.
  if (platform::IsReadOnlyFile(path_)) {
    saving_ = false;
    log_.Warning("store: " + path_ +
                 " is read-only; it is kept as it is and progress of this run will not be saved");
  }
}

void KeyValueStore::SetAside(const std::string& said) {
  // Keep the file as it was for the player (or a bug report).
  const std::string base = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string moveError;
  setAside_ = platform::RenameAside(path_, base, moveError);
  std::string message = "store: " + path_ + " " + said;
  if (setAside_.empty()) {
    // Writing would replace the damaged file: this run keeps its changes in memory only.
    saving_ = false;
    message += "; " + moveError + ", so progress of this run will not be saved";
  } else {
    message += ", the damaged file is kept as " + setAside_;
  }
  log_.Warning(message);
}

bool KeyValueStore::Flush() {
  if (!dirty_) return true;
  if (!saving_) {
    // Said once at start-up; the changes live on in memory.
    dirty_ = false;
    return false;
  }
  if (locked_ && !lock_.StillHolds(folder_)) {
    // A lock on a deleted folder keeps no copy started since out of the new one.
    lock_.Release();
    locked_ = false;
    log_.Warning("store: the data folder " + folder_ + " was deleted while the game ran; progress goes into a new one");
  }
  if (!locked_) {
    // Made again as at start; when it cannot be, the write below says why.
    std::string unused;
    if (folderHeld_) platform::MakeDirectories(folder_, unused);
    TakeLock();
    if (!saving_) {
      dirty_ = false;
      return false;
    }
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  std::string error;
  changedSinceFailure_ = false;
  if (!platform::WriteFileAtomically(path_, j.dump(2) + "\n", error)) {
    lastWriteFailed_ = true;
    if (!failureReported_) {
      failureReported_ = true;
      log_.Error("store: " + error + "; progress is kept in memory and written when the file can be");
    }
    return false;
  }
  if (failureReported_) log_.Info("store: " + path_ + " is written again");
  lastWriteFailed_ = false;
  failureReported_ = false;
  dirty_ = false;
  return true;
}

void KeyValueStore::FlushIfDue() {
  if (!dirty_ || (lastWriteFailed_ && !changedSinceFailure_)) return;
  Flush();
}

}  // namespace eng
