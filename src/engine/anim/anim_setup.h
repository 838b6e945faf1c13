#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// Sprite clips, state machines (animators and their controllers) and timelines.
void RegisterAnimationTypes(TypeRegistry& registry);
void InstallAnimation(Engine& engine);

}  // namespace eng
