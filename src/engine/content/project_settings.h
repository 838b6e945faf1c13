#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// The project table: tag names, layer names and the sections other subsystems read (physics
// collision matrix, sorting layers). Loaded from content/project.json.
class ProjectSettings {
 public:
  ProjectSettings();

  // Throws ContentError naming `file` and the field on bad data.
  void Load(const nlohmann::json& j, const std::string& file);

  int TagIndex(std::string_view name) const;    // -1 when unknown
  int LayerIndex(std::string_view name) const;  // -1 when unknown
  const std::string& TagName(int index) const;
  const std::string& LayerName(int index) const;
  const std::vector<std::string>& tags() const { return tags_; }
  const std::vector<std::string>& layers() const { return layers_; }
  int AddTag(std::string name);
  int AddLayer(std::string name);

  const nlohmann::json& section(std::string_view name) const;
  void SetSection(const std::string& name, nlohmann::json value) { raw_[name] = std::move(value); }

 private:
  std::vector<std::string> tags_;
  std::vector<std::string> layers_;
  nlohmann::json raw_ = nlohmann::json::object();
};

}  // namespace eng
