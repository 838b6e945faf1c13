#pragma once
#include <string>
#include <vector>

#include "engine/content/content_error.h"

namespace eng {

class Engine;
class GameObject;
class Object;
class DataAsset;

// Where the loader is while it sets fields, so errors can name the file, object and field.
struct ReadContext {
  Engine& engine;
  std::string file;
  std::string object;
  std::string field;
  GameObject* self = nullptr;                          // object whose component is being read
  const std::vector<GameObject*>* roots = nullptr;     // top-level objects of the file, for paths

  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, object, field, what); }
};

struct WriteContext {
  const Engine& engine;
};

// Resolves an object path of the file being read: "A/B" from the file's roots, "." for the
// object being read, "./B" below it. Fails with a content error when nothing is there.
GameObject* ResolveObjectPath(const std::string& path, ReadContext& ctx);
// Loads (once per run) the data asset at a content path and returns it.
DataAsset* ResolveAssetPath(const std::string& path, ReadContext& ctx);

}  // namespace eng
