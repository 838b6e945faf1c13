/*
 * Reads JSON values into typed fields, and writes handles and structs back. ReadFields walks an
 * object's keys, finds each field by name and calls its reader, which for a nested struct comes
 * back to ReadFields. The context carries the name of the field being read, so a failure deep
 * inside names its place. The readers check first and store last, and count on Fail not returning.
 */
#include "engine/content/field_traits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/content_variants.h"

#include "engine/content/asset_store.h"
#include "engine/content/content_files.h"
#include "engine/content/object_reader.h"
#include "engine/core/data_asset.h"
#include "engine/core/engine.h"

namespace eng {

namespace {
std::string Got(const Json& j) { return std::string(", got ") + j.type_name(); }

// %g keeps six significant digits, so the limit 1000000 is shown as 1e+06.
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The range is checked on the double, before narrowing to float, so a huge number is reported with
// its own value.
float Number(const Json& j, ReadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number" + Got(j));
  CheckRange(j.get<double>(), {-kMaxContentNumber, kMaxContentNumber}, ctx);
  return j.get<float>();
}

// Both bounds are allowed lengths. Equal bounds are worded as "2 numbers", different ones as "2 to
// 3 numbers".
std::vector<float> Numbers(const Json& j, ReadContext& ctx, std::size_t min, std::size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    ctx.Fail("expected a list of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
             " numbers" + Got(j));
  }
  std::vector<float> out;
  for (const auto& e : j) out.push_back(Number(e, ctx));
  return out;
}
}  // namespace

void CheckRange(double value, Range range, ReadContext& ctx) {
  // Both ends of the range are allowed. The finite test refuses infinity even for a range with an
  // infinite end.
  if (std::isfinite(value) && value >= range.min && value <= range.max) return;
  ctx.Fail("out of range: expected " + Shown(range.min) + " to " + Shown(range.max) + ", got " + Shown(value));
}

void FieldTraits<bool>::Read(bool& v, const Json& j, ReadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expected true or false" + Got(j));
  v = j.get<bool>();
}

void FieldTraits<int>::Read(int& v, const Json& j, ReadContext& ctx) {
  // A number written with a fraction, even 3.0, is parsed as floating point and refused here.
  if (!j.is_number_integer()) ctx.Fail("expected an integer" + Got(j));
  // Unsigned first: read as signed, 2^64-1 would pass for -1.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > INT32_MAX) ctx.Fail("integer out of range");
  auto n = j.get<long long>();
  if (n < INT32_MIN || n > INT32_MAX) ctx.Fail("integer out of range");
  v = static_cast<int>(n);
}

void FieldTraits<float>::Read(float& v, const Json& j, ReadContext& ctx) { v = Number(j, ctx); }

void FieldTraits<std::string>::Read(std::string& v, const Json& j, ReadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a string" + Got(j));
  if (j.get_ref<const std::string&>().size() > kMaxContentText) {
    ctx.Fail("text too long: " + std::to_string(j.get_ref<const std::string&>().size()) + " bytes, at most " +
             std::to_string(kMaxContentText));
  }
  v = j.get<std::string>();
}

namespace {
// {"x": 1, "y": 2} and, with `z`, {"x", "y", "z"} where z may be left out: any other key, or x or y
// left out, is refused rather than read as 0 ({"X": 5} or {} put a camera's bounds at the origin).
float Coordinate(const Json& j, const char* key, bool optional, ReadContext& ctx) {
  // Has to come before the lookup below: operator[] on a const JSON object requires the key to
  // exist.
  if (!j.contains(key)) {
    if (!optional) ctx.Fail(std::string("expected a list of numbers or an object with x and y, '") + key + "' is missing");
    return 0.0f;
  }
  return Number(j[key], ctx);
}

void RefuseOtherKeys(const Json& j, bool withZ, ReadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "x" && it.key() != "y" && !(withZ && it.key() == "z")) {
      ctx.Fail("unknown key '" + it.key() + "' in a vector (x, y" + (withZ ? ", z)" : ")"));
    }
  }
}
}  // namespace

void FieldTraits<Vec2>::Read(Vec2& v, const Json& j, ReadContext& ctx) {
  if (j.is_object()) {
    // Runs before the coordinates are read, so {"X": 5} is reported as an unknown key and not as a
    // missing x.
    RefuseOtherKeys(j, false, ctx);
    v = {Coordinate(j, "x", false, ctx), Coordinate(j, "y", false, ctx)};
    return;
  }
  auto n = Numbers(j, ctx, 2, 2);
  v = {n[0], n[1]};
}

void FieldTraits<Vec3>::Read(Vec3& v, const Json& j, ReadContext& ctx) {
  if (j.is_object()) {
    RefuseOtherKeys(j, true, ctx);
    v = {Coordinate(j, "x", false, ctx), Coordinate(j, "y", false, ctx), Coordinate(j, "z", true, ctx)};
    return;
  }
  auto n = Numbers(j, ctx, 2, 3);
  // A list of two numbers is accepted and leaves z at 0.
  v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void FieldTraits<Color>::Read(Color& v, const Json& j, ReadContext& ctx) {
  if (j.is_string()) {
    // "#RRGGBB" or "#AARRGGBB", the way Tiled writes colours.
    std::string s = j.get<std::string>();
    unsigned value = 0;
    // The length test comes first, so s[0] exists and at most eight digits reach the 32-bit value.
    // sscanf alone would take "#0x1234", since %x allows a 0x prefix; the digit test refuses the
    // x.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              std::sscanf(s.c_str() + 1, "%x", &value) == 1 &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) ctx.Fail("expected a colour like #RRGGBB or #AARRGGBB, got '" + s + "'");
    // Alpha stands first in the text but last in Color: "#80FF0000" gives a = 128/255, about 0.5,
    // with r = 1 and g = b = 0. Six digits mean opaque.
    unsigned a = s.size() == 9 ? (value >> 24) & 0xFF : 0xFF;
    v = {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f, a / 255.0f};
    return;
  }
  auto n = Numbers(j, ctx, 3, 4);
  v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

// "." is the object being read and "./Gun" is looked up below it. Other paths start at a root:
// "Ship/Gun/Tip" picks the root "Ship" and asks it for "Gun/Tip". Without a self or a list of
// roots, the lookup ends in the failure below.
GameObject* ResolveObjectPath(const std::string& path, ReadContext& ctx) {
  GameObject* found = nullptr;
  if (path == ".") {
    found = ctx.self;
  } else if (path.rfind("./", 0) == 0) {
    found = ctx.self ? ctx.self->FindChild(path.substr(2)) : nullptr;
  } else if (ctx.roots != nullptr) {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* root : *ctx.roots) {
      if (root->name != head) continue;
      found = slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
      // Roots may share a name, so the search goes on to the next one when this one lacks the
      // child.
      if (found) break;
    }
  }
  if (found == nullptr) ctx.Fail("no object at path '" + path + "' in this file");
  return found;
}

namespace {
// Paths are taken from the content root, not from the folder of the file that holds them.
std::string CleanPath(const std::string& path, ReadContext& ctx) {
  std::string clean;
  std::string why;
  if (!ContentFiles::TryNormalize(path, {}, clean, why)) ctx.Fail(why);
  return clean;
}
}  // namespace

DataAsset* ResolveAssetPath(const std::string& path, ReadContext& ctx) {
  std::string clean = CleanPath(path, ctx);
  try {
    return &ctx.engine.assets().Load(clean);
  } catch (const ContentError& e) {
    // An error from deeper down names another file, an object or a field. It is rethrown
    // unchanged, so the message keeps pointing at the real place.
    if (e.file() == clean && e.object().empty() && e.field().empty()) {
      // The asset file itself is missing or unreadable: blame the field that names it.
      ctx.Fail("cannot load data asset '" + clean + "': " + e.reason());
    }
    throw;
  }
}

// For a component handle this still returns the GameObject; FieldTraits<Ref<T>>::Read casts it on
// that promise and then picks the component by type.
Object* ReadRefTarget(const Json& j, ReadContext& ctx, bool wantsAsset) {
  if (!j.is_string()) ctx.Fail(std::string(wantsAsset ? "expected a content path" : "expected an object path") + Got(j));
  const std::string path = j.get<std::string>();
  if (wantsAsset) return ResolveAssetPath(path, ctx);
  return ResolveObjectPath(path, ctx);
}

Json WriteRefTarget(const Object* target) {
  if (target == nullptr) return nullptr;
  if (auto* asset = dynamic_cast<const DataAsset*>(target)) return asset->assetPath();
  if (auto* object = dynamic_cast<const GameObject*>(target)) return object->Path();
  // A component is written as the path of its object, as reading finds it again by the wanted
  // type.
  if (auto* component = dynamic_cast<const Component*>(target)) return component->gameObject().Path();
  return "?";
}

// Fields the object does not name keep the value the holder had. If one read fails, the fields
// read before it stay set.
void ReadFields(void* holder, const TypeInfo& type, const Json& raw, ReadContext& ctx,
                std::initializer_list<std::string_view> skip) {
  if (!raw.is_object()) ctx.Fail("expected an object" + Got(raw));
  // Holds the resolved keys that `j` may refer to, so it must live through the loop.
  Json scratch;
  const Json& j = ResolveVariants(raw, scratch, ctx);
  const std::string outer = ctx.field;
  // nlohmann::json iterates in sorted key order, not file order, so a field's reader cannot rely
  // on the order written in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Variants are already resolved here, so an applied "type@touch" arrives as "type" and is
    // skipped with it.
    if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
    ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
    const FieldInfo* f = type.FindField(it.key());
    if (f == nullptr) ctx.Fail("type '" + type.name + "' has no field '" + it.key() + "'");
    f->read(holder, it.value(), ctx);
  }
  // Reached only when every field was read; a failure leaves the name of the failing field in the
  // context.
  ctx.field = outer;
}

// Writes every field, those at their default too, under the name FindField looks up when reading.
Json WriteStruct(const void* self, const TypeInfo& type, const WriteContext& w) {
  Json out = Json::object();
  type.ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(self, w); });
  return out;
}

// The struct type must be registered before any content holding it is read or written.
const TypeInfo& StructTypeOf(std::type_index type, const Engine& engine) {
  const TypeInfo* info = engine.types().Find(type);
  assert(info != nullptr && "content struct type not registered");
  return *info;
}

// Null clears the handle, matching Write, which gives null for an empty path. The cleaned path is
// what gets stored, so "./a.json" is written back as "a.json".
void FieldTraits<TemplateRef>::Read(TemplateRef& v, const Json& j, ReadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) ctx.Fail("expected the content path of a template" + Got(j));
  std::string clean = CleanPath(j.get<std::string>(), ctx);
  try {
    v = ctx.engine.assets().Template(clean);
  } catch (const ContentError& e) {
    // Same split as in ResolveAssetPath: a failure of the template file as a whole is blamed on
    // this field, one inside it is passed on.
    if (e.file() == clean && e.object().empty() && e.field().empty()) {
      ctx.Fail("cannot load template '" + clean + "': " + e.reason());
    }
    throw;
  }
}

}  // namespace eng
