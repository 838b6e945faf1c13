#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/sprite_clip.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/content/field_traits_fwd.h"
#include "engine/core/data_asset.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::pair<const char*, AnimatorParameterType> values[] = {
      {"float", AnimatorParameterType::Float},
      {"int", AnimatorParameterType::Int},
      {"bool", AnimatorParameterType::Bool},
      {"trigger", AnimatorParameterType::Trigger},
  };
};

struct AnimatorParameter {
  using ContentStruct = void;

  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  int nameHash = 0;  // computed on load
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::pair<const char*, AnimatorConditionMode> values[] = {
      {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
      {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
      {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
  };
};

// if / ifNot test bools and triggers; greater, less, equals and notEqual compare floats and ints
// with the threshold.
struct AnimatorCondition {
  using ContentStruct = void;

  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;

  int parameterIndex = -1;  // computed on load
};

struct AnimatorTransition {
  using ContentStruct = void;

  std::string to;                             // destination state, on the same layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1.0f;                     // normalised time to wait for; negative: none
  float duration = 0.0f;                      // seconds the source keeps running beside the destination
  float offset = 0.0f;                        // normalised time the destination starts at
  bool canTransitionToSelf = true;            // any-state transitions only

  int destination = -1;  // computed on load
};

struct AnimatorState {
  using ContentStruct = void;

  std::string name;
  SpriteClip clip;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourPrototype> behaviours;

  int shortNameHash = 0;  // computed on load
  int fullPathHash = 0;
};

struct AnimatorLayer {
  using ContentStruct = void;

  std::string name;
  float weight = 1.0f;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // tried before the current state's own

  int defaultIndex = 0;  // computed on load
};

// An animation state machine as content: parameters and layers of states. Shared by every
// Animator that plays it; the live state lives in the Animator.
class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // Checks names and kinds and resolves them to indices; throws ContentError naming the field.
  void OnLoaded() override;

  // Index of the parameter with this name hash, or -1.
  int FindParameter(int nameHash) const;
  int FindState(int layer, int shortNameHash) const;
};

}  // namespace eng
