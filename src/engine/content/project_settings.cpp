/*
 * Keeps tag and layer names in lists where a name's position is its index, and the whole project
 * document for the sections others look up. Load reads and checks both lists before it replaces
 * anything, so refused content leaves the earlier settings in place.
 */
#include "engine/content/project_settings.h"

#include "engine/content/content_error.h"

namespace eng {

namespace {
// The getters return references, so their fallbacks must outlive the call; hence these two
// constants.
const std::string kUnknown = "?";
const nlohmann::json kEmpty = nlohmann::json::object();

// A missing key gives an empty list, which Load takes as "keep the names there are". The limit
// itself is allowed: 32 layers pass, 33 are refused.
std::vector<std::string> ReadNames(const nlohmann::json& j, const char* key, const std::string& file,
                                   std::size_t limit) {
  std::vector<std::string> names;
  if (!j.contains(key)) return names;
  const auto& list = j.at(key);
  if (!list.is_array()) throw ContentError(file, "", key, "expected a list of names");
  for (const auto& n : list) {
    if (!n.is_string()) throw ContentError(file, "", key, "expected a list of names");
    names.push_back(n.get<std::string>());
  }
  if (names.size() > limit) throw ContentError(file, "", key, "at most " + std::to_string(limit) + " entries");
  return names;
}

// The first match wins, so a name listed twice answers with its lower index.
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

ProjectSettings::ProjectSettings() : tags_{"Untagged"}, layers_{"Default"} {}

void ProjectSettings::Load(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) throw ContentError(file, "", "", "expected an object");
  auto tags = ReadNames(j, "tags", file, 256);
  auto layers = ReadNames(j, "layers", file, 32);
  if (!tags.empty()) tags_ = std::move(tags);
  if (!layers.empty()) layers_ = std::move(layers);
  raw_ = j;
}

int ProjectSettings::TagIndex(std::string_view name) const { return IndexOf(tags_, name); }
int ProjectSettings::LayerIndex(std::string_view name) const { return IndexOf(layers_, name); }

const std::string& ProjectSettings::TagName(int index) const {
  return index >= 0 && index < static_cast<int>(tags_.size()) ? tags_[index] : kUnknown;
}
const std::string& ProjectSettings::LayerName(int index) const {
  return index >= 0 && index < static_cast<int>(layers_.size()) ? layers_[index] : kUnknown;
}

// New names go at the end, so indices already handed out keep their meaning. After the default
// "Untagged", adding "Enemy" gives 1, and adding it again gives 1 too.
int ProjectSettings::AddTag(std::string name) {
  if (int i = TagIndex(name); i >= 0) return i;
  tags_.push_back(std::move(name));
  return static_cast<int>(tags_.size()) - 1;
}

int ProjectSettings::AddLayer(std::string name) {
  if (int i = LayerIndex(name); i >= 0) return i;
  layers_.push_back(std::move(name));
  return static_cast<int>(layers_.size()) - 1;
}

// A missing section reads as an empty object, so callers need no test for it. Load or SetSection
// may end the life of the returned reference.
const nlohmann::json& ProjectSettings::section(std::string_view name) const {
  auto it = raw_.find(std::string(name));
  return it == raw_.end() ? kEmpty : *it;
}

}  // namespace eng
