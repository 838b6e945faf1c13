#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_use.h"
#include "engine/content/field_traits.h"
#include "engine/core/data_asset.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace eng {

class Engine;
class GameObject;

template <>
struct FieldTraits<TemplateRef> : PlainCopy<TemplateRef> {
  static void Read(TemplateRef& v, const Json& j, ReadContext& ctx);
  static Json Write(const TemplateRef& v, const WriteContext&) { return v.path.empty() ? Json() : Json(v.path); }
};

// Data assets and templates, each loaded once per run and shared.
class AssetStore {
 public:
  explicit AssetStore(Engine& engine) : engine_(engine) {}
  ~AssetStore();

  // Throws ContentError on a bad or missing file.
  DataAsset& Load(const std::string& path);
  template <class T>
  T& Load(const std::string& path);
  GameObject& LoadTemplate(const std::string& path);
  TemplateRef Template(const std::string& path) { return TemplateRef{Ref<GameObject>(LoadTemplate(path)), path}; }

  const std::vector<DataAsset*>& loaded() const { return order_; }
  void Clear();

  // How many files a chain of data assets and templates, each naming the next, may run through
  // before it is refused: loading one recurses into the next.
  static constexpr int kMaxChainDepth = 64;

 private:
  // Counts the files being loaded inside one another; refuses `path` past the bound.
  class ChainStep;

  Engine& engine_;
  int chainDepth_ = 0;
  std::map<std::string, std::unique_ptr<DataAsset>> assets_;
  std::vector<DataAsset*> order_;
  std::map<std::string, GameObject*> templates_;
  // What each file named (pictures, clips) when it was read: served again from the cache, it
  // names the same for the scene asking.
  std::map<std::string, std::vector<NamedAsset*>> named_;
};

template <class T>
T& AssetStore::Load(const std::string& path) {
  DataAsset& a = Load(path);
  T* t = dynamic_cast<T*>(&a);
  if (t == nullptr) throw ContentError(path, "", "type", "the asset is not of the wanted type");
  return *t;
}

}  // namespace eng
