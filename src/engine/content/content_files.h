#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/asset_use.h"
#include "engine/content/content_variants.h"

namespace eng {

// The content folder. Content may come from players, so every path in it is checked: it must stay
// inside the folder (no absolute path, no climbing out). Files are read through SDL_RWops, which
// on a phone reaches the assets packed in the app.
class ContentFiles {
 public:
  explicit ContentFiles(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  // A clean relative path ("levels/a.tmj"); `relativeTo`, when given, is the content file the
  // path was written in. Throws ContentError naming `relativeTo` (or the path) when unsafe.
  std::string Normalize(std::string_view path, std::string_view relativeTo = {}) const;
  // The same without throwing: false with the reason in `why`.
  static bool TryNormalize(std::string_view path, std::string_view relativeTo, std::string& out, std::string& why);
  std::string FullPath(std::string_view path) const;
  bool Exists(std::string_view path) const;
  // Throws ContentError when the file is missing or unreadable.
  std::string ReadText(std::string_view path) const;
  nlohmann::json ReadJson(std::string_view path) const;

  // Which platform variants of content values apply in this run; set before anything is read.
  ContentVariants& variants() { return variants_; }
  const ContentVariants& variants() const { return variants_; }
  // Which scene names which loaded resource (kept here: every loader reaches the content folder).
  AssetUse& use() { return use_; }

 private:
  std::string root_;
  ContentVariants variants_;
  AssetUse use_;
};

std::string DirectoryOf(std::string_view path);

}  // namespace eng
