/*
 * Turns the project's physics section into a PhysicsSettings, starting from the defaults and
 * replacing only what the section gives. Key names are checked first, then each value is checked
 * before it is converted, and the first bad one throws, so no half-read settings are returned. The
 * collision table is read last, in two steps: what each layer allows, then which pairs agree.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>

#include "engine/content/content_error.h"
#include "engine/content/project_settings.h"

namespace eng {

namespace {
const char* kFile = "project.json";

[[noreturn]] void Fail(const std::string& field, const std::string& what) {
  throw ContentError(kFile, "", field, what);
}

// Takes json so that table keys and list entries share one check; a key converts to a json string.
int Layer(const ProjectSettings& project, const nlohmann::json& name, const std::string& field) {
  if (!name.is_string()) Fail(field, "expected a layer name");
  int layer = project.LayerIndex(name.get<std::string>());
  if (layer < 0) Fail(field, "unknown layer '" + name.get<std::string>() + "' (layers are listed in project.json)");
  return layer;
}
}  // namespace

PhysicsSettings ReadPhysicsSettings(const ProjectSettings& project) {
  PhysicsSettings s;
  const nlohmann::json& j = project.section("physics");
  if (!j.is_object()) Fail("physics", "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // A misspelled key is refused here; otherwise its default would silently stay in force.
    if (key != "gravity" && key != "collisions" && key != "velocityIterations" && key != "positionIterations" &&
        key != "queriesHitTriggers") {
      Fail("physics." + key,
           "unknown key (physics has gravity, collisions, velocityIterations, positionIterations, queriesHitTriggers)");
    }
  }
  // Indexing a const json object requires the key to exist, so each read is preceded by contains.
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
      Fail("physics.gravity", "expected [x, y]");
    }
    // A hundred times the earth's is beyond any level; far beyond it Box2D's checks fail.
    for (const auto& axis : g) {
      double v = axis.get<double>();
      if (!std::isfinite(v) || std::abs(v) > 1000.0) Fail("physics.gravity", "out of range: expected -1000 to 1000");
    }
    s.gravity = {g[0].get<float>(), g[1].get<float>()};
  }
  for (const char* key : {"velocityIterations", "positionIterations"}) {
    if (!j.contains(key)) continue;
    const auto& n = j[key];
    // Wide, so a huge number is not wrapped into range.
    if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > 100) {
      Fail(std::string("physics.") + key, "expected an integer from 1 to 100");
    }
    (std::string(key) == "velocityIterations" ? s.velocityIterations : s.positionIterations) = n.get<int>();
  }
  if (j.contains("queriesHitTriggers")) {
    if (!j["queriesHitTriggers"].is_boolean()) Fail("physics.queriesHitTriggers", "expected true or false");
    s.queriesHitTriggers = j["queriesHitTriggers"].get<bool>();
  }
  // Without a table the constructor's full masks stay, and every layer meets every other.
  if (!j.contains("collisions")) return s;
  const auto& table = j["collisions"];
  if (!table.is_object()) Fail("physics.collisions", "expected {layer: [layers it meets], ...}");
  std::array<std::uint32_t, 32> allows;
  // A layer without a row allows all, which leaves the decision to the other layer's row.
  allows.fill(0xFFFFFFFFu);
  for (auto it = table.begin(); it != table.end(); ++it) {
    const std::string field = "physics.collisions." + it.key();
    int layer = Layer(project, it.key(), field);
    if (!it.value().is_array()) Fail(field, "expected a list of layer names");
    // Starts empty, so a layer with an empty list meets nothing, and one that omits its own name
    // does not meet itself.
    std::uint32_t row = 0;
    for (const auto& other : it.value()) row |= 1u << Layer(project, other, field);
    allows[static_cast<std::size_t>(layer)] = row;
  }
  for (int a = 0; a < 32; ++a) {
    std::uint32_t row = 0;
    for (int b = 0; b < 32; ++b) {
      bool ab = (allows[static_cast<std::size_t>(a)] >> b) & 1u;
      bool ba = (allows[static_cast<std::size_t>(b)] >> a) & 1u;
      // Needing both bits keeps the result symmetric. If layer 1 lists only layer 2 and layer 3
      // has no row, 3 allows 1 but 1 does not allow 3, so the bit is left out of both rows.
      if (ab && ba) row |= 1u << b;
    }
    s.meets[static_cast<std::size_t>(a)] = row;
  }
  return s;
}

}  // namespace eng
