#include "engine/content/asset_use.h"

#include <algorithm>

namespace eng {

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

AssetUse::Recording::~Recording() { use_.recordings_.pop_back(); }

}  // namespace eng
