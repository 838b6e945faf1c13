#pragma once

namespace eng::platform {

// True on a phone or tablet build, where the touch controls are the only controls.
bool IsPhone();

}  // namespace eng::platform
