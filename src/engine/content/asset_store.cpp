/*
 * Loads data assets and templates from JSON files on first request and returns the same object for
 * that path until Clear. Loads can nest, since reading one file may ask for another; ChainStep
 * limits the depth. Each load also passes the path's entry in named_ to the content's AssetUse,
 * and a repeated request passes that entry to NameAgain.
 */
#include "engine/content/asset_store.h"

#include "engine/content/content_files.h"
#include "engine/content/content_variants.h"
#include "engine/content/object_reader.h"
#include "engine/content/required_fields.h"
#include "engine/core/engine.h"
#include "engine/core/staging.h"

namespace eng {

AssetStore::~AssetStore() = default;

// Counts one nested load for as long as it lives, so the depth also falls back when a load throws.
// The limit is tested before counting, because a constructor that throws gets no destructor call.
// Paths already loaded return before making one and do not count.
class AssetStore::ChainStep {
 public:
  ChainStep(AssetStore& store, const std::string& path) : store_(store) {
    if (store_.chainDepth_ >= kMaxChainDepth) {
      throw ContentError(path, "", "",
                         "data assets and templates name one another through more than " +
                             std::to_string(kMaxChainDepth) + " files");
    }
    ++store_.chainDepth_;
  }
  ~ChainStep() { --store_.chainDepth_; }
  ChainStep(const ChainStep&) = delete;
  ChainStep& operator=(const ChainStep&) = delete;

 private:
  AssetStore& store_;
};

DataAsset& AssetStore::Load(const std::string& path) {
  AssetUse& use = engine_.content().use();
  if (auto it = assets_.find(path); it != assets_.end()) {
    use.NameAgain(named_[path]);
    return *it->second;
  }
  ChainStep step(*this, path);
  AssetUse::Recording recording(use, named_[path]);
  Json raw = engine_.content().ReadJson(path);
  ReadContext ctx{engine_, path, "", "type"};
  Json scratch;
  const Json& j = ResolveVariants(raw, scratch, ctx);
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ctx.Fail("a data asset file holds {\"type\": \"...\", <field>: <value>, ...}");
  }
  const std::string typeName = j["type"].get<std::string>();
  const TypeInfo* type = engine_.types().Find(typeName);
  if (type == nullptr || type->kind != TypeKind::DataAsset || !type->create) {
    ctx.Fail("unknown data asset type '" + typeName + "'");
  }
  auto object = type->create();
  // The kind check above is what makes this downcast valid.
  auto* asset = static_cast<DataAsset*>(object.release());
  asset->assetPath_ = path;
  // In the table before its fields are read, so assets may refer to each other.
  assets_[path] = std::unique_ptr<DataAsset>(asset);
  ctx.field.clear();
  try {
    ReadFields(static_cast<Object*>(asset), *type, j, ctx, {"type"});
    CheckRequiredFields(static_cast<const Object*>(asset), *type, ctx);
    asset->OnLoaded();
  } catch (const Json::exception& e) {
    // Removes the half-read asset, so a later Load reads the file again instead of finding it.
    assets_.erase(path);
    throw WrongKind(path, e);
  } catch (...) {
    assets_.erase(path);
    throw;
  }
  // Added only once complete, so assets loaded while reading the fields come earlier in order_.
  order_.push_back(asset);
  return *asset;
}

GameObject& AssetStore::LoadTemplate(const std::string& path) {
  AssetUse& use = engine_.content().use();
  if (auto it = templates_.find(path); it != templates_.end()) {
    use.NameAgain(named_[path]);
    return *it->second;
  }
  ChainStep step(*this, path);
  AssetUse::Recording recording(use, named_[path]);
  GameObject& original = ReadTemplateFile(engine_, path);
  // Entered after the read, unlike a data asset, so a request for the same path during it starts
  // another load, which ChainStep bounds.
  templates_[path] = &original;
  return original;
}

void AssetStore::Clear() {
  std::vector<GameObject*> roots;
  for (auto& [path, original] : templates_) roots.push_back(original);
  templates_.clear();
  // The table held plain pointers, so the objects themselves are discarded here, while the data
  // assets still exist.
  Staging::Discard(engine_, roots);
  order_.clear();
  assets_.clear();
  named_.clear();
}

}  // namespace eng
