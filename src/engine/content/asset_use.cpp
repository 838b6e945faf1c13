/*
 * Marks each resource with the number of the scene that last named it, so asking whether it
 * belongs to the current scene is one comparison. BeginScene has to run before anything of that
 * scene is named, because raising the number is what makes older marks stale.
 */
#include "engine/content/asset_use.h"

#include <algorithm>

namespace eng {

void AssetUse::BeginScene(const std::string& name) {
  ++scene_;
  // A std::map keeps its elements in place when others are added, so this pointer outlives later
  // scenes' entries.
  shownNow_ = &shown_[name];
  NameAgain(*shownNow_);
}

void AssetUse::NameShown(NamedAsset& asset) {
  if (NamedNow(asset)) return;
  asset.namedIn_ = scene_;
  if (shownNow_ != nullptr && std::find(shownNow_->begin(), shownNow_->end(), &asset) == shownNow_->end())
    shownNow_->push_back(&asset);
}

const std::vector<NamedAsset*>& AssetUse::ShownIn(const std::string& name) const {
  static const std::vector<NamedAsset*> kNone;
  auto it = shown_.find(name);
  return it == shown_.end() ? kNone : it->second;
}

void AssetUse::Name(NamedAsset& asset) {
  asset.namedIn_ = scene_;
  for (std::vector<NamedAsset*>* list : recordings_)
    if (std::find(list->begin(), list->end(), &asset) == list->end()) list->push_back(&asset);
}

void AssetUse::NameAgain(const std::vector<NamedAsset*>& named) {
  // By index: `named` may be a recording still open (assets that name each other).
  for (std::size_t i = 0; i < named.size(); ++i) Name(*named[i]);
}

AssetUse::Recording::Recording(AssetUse& use, std::vector<NamedAsset*>& into) : use_(use) {
  use_.recordings_.push_back(&into);
}

// Removes the last entry, so recordings must end in the reverse order of their start.
AssetUse::Recording::~Recording() { use_.recordings_.pop_back(); }

}  // namespace eng
