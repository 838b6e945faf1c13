#pragma once
#include <string>

#include "engine/core/object.h"

namespace eng {

// Content shared by reference: loaded once per run from its file, live state kept across scenes.
class DataAsset : public Object {
 public:
  const std::string& assetPath() const { return assetPath_; }
  // Runs once, after every field of the asset is set; may throw ContentError to refuse the asset.
  virtual void OnLoaded() {}

 private:
  friend class AssetStore;
  std::string assetPath_;
};

}  // namespace eng
