/*
 * Replaces platform variant keys by the plain keys they stand in for, before the fields are read.
 * An object without any '@' key is passed through uncopied.
 */
#include "engine/content/content_variants.h"

#include "engine/content/content_files.h"
#include "engine/content/read_context.h"
#include "engine/core/engine.h"

namespace eng {

std::string_view ContentVariants::BaseKey(std::string_view key, bool& active, const ReadContext& ctx) const {
  active = false;
  auto at = key.rfind('@');
  if (at == std::string_view::npos) return key;
  std::string_view variant = key.substr(at + 1);
  if (at == 0) ctx.Fail("a variant key names the key it stands in for, as in \"inp@touch\"");
  if (variant != "touch") ctx.Fail("unknown platform variant '" + std::string(variant) + "' (there is @touch)");
  active = touch;
  return key.substr(0, at);
}

// The result refers to `j` or `scratch`, so both must outlive it. Only this object's own keys are
// resolved; nested objects are copied with theirs.
const nlohmann::json& ResolveVariants(const nlohmann::json& j, nlohmann::json& scratch, ReadContext& ctx) {
  if (!j.is_object()) return j;
  bool any = false;
  for (auto it = j.begin(); it != j.end() && !any; ++it) any = it.key().find('@') != std::string::npos;
  if (!any) return j;
  const ContentVariants& variants = ctx.engine.content().variants();
  const std::string field = ctx.field;
  scratch = nlohmann::json::object();
  // Plain keys first, so a variant replaces its key wherever the two stand in the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key().find('@') == std::string::npos) scratch[it.key()] = it.value();
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key().find('@') == std::string::npos) continue;
    // Lets a failure in BaseKey name the variant key itself. The check also runs for variants that
    // do not apply, so a misspelt one fails on every platform.
    ctx.field = it.key();
    bool active = false;
    std::string base(variants.BaseKey(it.key(), active, ctx));
    // {"hp": 1, "hp@touch": 2} gives hp 2 with touch on and 1 with it off. With only "hp@touch"
    // and touch off, hp is absent.
    if (active) scratch[base] = it.value();
  }
  ctx.field = field;
  return scratch;
}

}  // namespace eng
