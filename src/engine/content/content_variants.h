#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct ReadContext;

// Platform variants of content values, resolved when content is read. Beside any key of an
// object, a component, a data asset, a nested struct or a Tiled property list, "KEY@touch" holds
// the value to use while the touch controls are on (a phone, --touch, --phone); elsewhere it is
// ignored. "type@touch" on a component makes it another component on touch platforms:
//   {"type": "KeyInput", "type@touch": "MobileInput"}
struct ContentVariants {
  bool touch = false;

  // The key a variant key stands in for ("inp@touch" -> "inp"); `key` itself when it is no
  // variant. `active` tells whether the variant applies here; an unknown variant name fails.
  std::string_view BaseKey(std::string_view key, bool& active, const ReadContext& ctx) const;
};

// `j` itself when it holds no variant key, otherwise `scratch` filled with the resolved keys.
const nlohmann::json& ResolveVariants(const nlohmann::json& j, nlohmann::json& scratch, ReadContext& ctx);

}  // namespace eng
