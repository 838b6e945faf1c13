#include "engine/storage/key_value_store.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

KeyValueStore::KeyValueStore(std::string path, Logger& log) : path_(std::move(path)), log_(log) {
  if (!path_.empty()) Load();
}

int KeyValueStore::Get(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::Set(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

void KeyValueStore::Delete(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void KeyValueStore::Load() {
  if (!platform::FileExists(path_)) return;
  std::string text;
  std::string error;
  std::string problem;
  if (!platform::ReadWholeFile(path_, text, error)) {
    problem = error;
  } else {
    try {
      auto j = nlohmann::json::parse(text);
      if (!j.is_object()) throw std::runtime_error("expected an object of integers");
      std::map<std::string, int> loaded;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number_integer()) throw std::runtime_error("key '" + it.key() + "' is not an integer");
        auto v = it.value().get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("key '" + it.key() + "' is out of range");
        loaded[it.key()] = static_cast<int>(v);
      }
      values_ = std::move(loaded);
      return;
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  // Keep the damaged file for the player (or a bug report); start from an empty store.
  setAside_ = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string moveError;
  if (!platform::RenameFile(path_, setAside_, moveError)) {
    // Writing would replace the damaged file: this run keeps its changes in memory only.
    log_.Warning("store: " + moveError + "; progress of this run will not be saved");
    setAside_.clear();
    path_.clear();
  }
  log_.Warning("store: " + path_ + " is damaged (" + problem + "); starting from an empty store" +
               (setAside_.empty() ? std::string() : ", the damaged file is kept as " + setAside_));
  values_.clear();
}

bool KeyValueStore::Flush() {
  if (!dirty_ || path_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  std::string error;
  if (!platform::WriteFileAtomically(path_, j.dump(2) + "\n", error)) {
    log_.Error("store: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace eng
