/*
 * Turns the project's renderer setting into a RendererChoice, a choice back into its word, and
 * tells from a renderer's name whether it rasterises in software.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>

#include "engine/content/content_error.h"
#include "engine/content/project_settings.h"

namespace eng {

// Matches whole words in lower case only: "GPU" or an empty text gives nullopt, left to the caller
// to judge.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "gpu") return RendererChoice::Gpu;
  if (text == "software") return RendererChoice::Software;
  return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
  switch (choice) {
    case RendererChoice::Gpu:
      return "gpu";
    case RendererChoice::Software:
      return "software";
    case RendererChoice::Auto:
      break;
  }
  return "auto";
}

RendererChoice ReadRendererSetting(const ProjectSettings& project) {
  const nlohmann::json& section = project.section("render");
  if (section.is_null()) return RendererChoice::Auto;
  if (!section.is_object()) throw ContentError("project.json", "", "render", "expected an object");
  auto it = section.find("renderer");
  if (it == section.end()) return RendererChoice::Auto;
  // A value that is not a string, such as true, becomes nullopt and throws below like an unknown
  // word.
  std::optional<RendererChoice> choice = it->is_string() ? ParseRendererChoice(it->get<std::string>()) : std::nullopt;
  if (!choice) throw ContentError("project.json", "", "render.renderer", "expected auto, gpu or software");
  return *choice;
}

bool IsSoftwareRasteriser(std::string_view name) {
  std::string lower(name);
  // Taken as unsigned char, since tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Found anywhere in the name: "Mesa LLVMpipe" matches through "llvmpipe".
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace eng
