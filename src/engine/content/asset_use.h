#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

// A loaded resource whose heavy part (pixels, samples) a scene load may let go of: it remembers
// the last scene that named it.
class NamedAsset {
 public:
  std::uint32_t namedInScene() const { return namedIn_; }

 private:
  friend class AssetUse;
  std::uint32_t namedIn_ = 0;
};

// Which scene names what. Every scene read starts a new number; each picture sheet or clip that
// the scene's files name (directly, or through the templates and data assets they read) is marked
// with it. After the scene is in, what the scene before named and this one did not is let go of,
// and what both name is kept as it is.
//
// A scene also shows what it was given at run time (a picture set from a table an object holds):
// that is named for the scene when first shown, and a later read of the same scene names it
// again, as its files would.
class AssetUse {
 public:
  void BeginScene(const std::string& name);
  std::uint32_t scene() const { return scene_; }
  bool NamedNow(const NamedAsset& asset) const { return asset.namedIn_ == scene_; }

  void Name(NamedAsset& asset);
  // The asset is shown in the scene now in; when its files did not name it, it is named for it.
  void NameShown(NamedAsset& asset);
  // What the scene named `name` showed without its files naming it, in earlier loads.
  const std::vector<NamedAsset*>& ShownIn(const std::string& name) const;
  // Names again what a cached file named when it was read, as reading it again would.
  void NameAgain(const std::vector<NamedAsset*>& named);

  // While alive, everything named is also written into `into` (nested recordings each get it),
  // so a file served later from a cache names the same resources it named when read.
  class Recording {
   public:
    Recording(AssetUse& use, std::vector<NamedAsset*>& into);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

   private:
    AssetUse& use_;
  };

 private:
  std::uint32_t scene_ = 0;
  std::vector<std::vector<NamedAsset*>*> recordings_;
  std::vector<NamedAsset*>* shownNow_ = nullptr;
  std::map<std::string, std::vector<NamedAsset*>, std::less<>> shown_;
};

}  // namespace eng
