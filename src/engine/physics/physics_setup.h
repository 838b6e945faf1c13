#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Bodies and colliders; the world reads the "physics" section of project.json (throws
// ContentError when it is bad) and installs the debug drawer beside it.
void RegisterPhysicsTypes(TypeRegistry& registry);
void InstallPhysics(Engine& engine);

}  // namespace eng
