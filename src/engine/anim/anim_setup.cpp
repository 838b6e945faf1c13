/*
 * Describes the animation types to the type registry and adds the subsystem to an engine.
 * Registration ties a name to each listed member or method, and the Animator also gets a hook that
 * writes its run state as JSON. That hook calls AnimatorRunState, which reads names from the
 * controller and current values from the animator. Registering types touches only the registry;
 * the subsystem comes from the separate InstallAnimation.
 */
#include "engine/anim/anim_setup.h"

#include <memory>

#include "engine/anim/animation_subsystem.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/sprite_clip_player.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/anim/timeline.h"
#include "engine/anim/timeline_player.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"

namespace eng {

namespace {
// Each layer's state (and the one a transition leads to) and every parameter's value by name.
Json AnimatorRunState(const Animator& a) {
  Json layers = Json::array();
  Json parameters = Json::object();
  const AnimatorController* c = a.controller.get();
  // An animator without a controller still gives both keys, with an empty array and an empty
  // object, so a reader need not test for them.
  if (c != nullptr) {
    // The same index picks the controller's layer and the animator's, so both must hold their
    // layers in the same order, and the animator must not count more than the controller has.
    for (int l = 0; l < a.layerCount(); ++l) {
      Json layer{{"name", c->layers[static_cast<std::size_t>(l)].name},
                 {"state", std::string(a.CurrentStateName(l))},
                 {"normalizedTime", a.GetCurrentAnimatorStateInfo(l).normalizedTime},
                 {"weight", a.GetLayerWeight(l)}};
      // The key is there only during a transition. A layer Base going from Run to Jump has state
      // Run and next Jump; once IsInTransition is false, next is left out.
      if (a.IsInTransition(l)) layer["next"] = std::string(a.NextStateName(l));
      layers.push_back(std::move(layer));
    }
    // Values are looked up by hash but written under the readable name. Two parameters with one
    // name would share a key, and the later value would replace the earlier.
    for (const AnimatorParameter& p : c->parameters) {
      // There is no default case, so a parameter type added to the enum is left out of the result
      // until it gets a case here.
      switch (p.type) {
        case AnimatorParameterType::Float: parameters[p.name] = a.GetFloat(p.nameHash); break;
        case AnimatorParameterType::Int: parameters[p.name] = a.GetInteger(p.nameHash); break;
        case AnimatorParameterType::Bool:
        // A trigger is read through GetBool like a bool, so the output alone does not tell the two
        // apart.
        case AnimatorParameterType::Trigger: parameters[p.name] = a.GetBool(p.nameHash); break;
      }
    }
  }
  return Json{{"layers", std::move(layers)}, {"parameters", std::move(parameters)}};
}
}  // namespace

// Types go in from the inside out: condition, transition, state, layer, then the controller that
// holds them. The strings are separate from the member names, so renaming a C++ member needs a new
// pointer here but can leave the registered name as it was.
void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.Struct<SpriteClip>("SpriteClip")
      .Field("atlas", &SpriteClip::atlas)
      .Field("frames", &SpriteClip::frames)
      .Field("rate", &SpriteClip::rate)
      .Field("loop", &SpriteClip::loop)
      .Field("events", &SpriteClip::events);

  registry.Owned<StateMachineBehaviour>("StateMachineBehaviour");

  registry.Struct<AnimatorParameter>("AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
  registry.Struct<AnimatorCondition>("AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  registry.Struct<AnimatorTransition>("AnimatorTransition")
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  registry.Struct<AnimatorState>("AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("transitions", &AnimatorState::transitions)
      .Field("behaviours", &AnimatorState::behaviours);
  registry.Struct<AnimatorLayer>("AnimatorLayer")
      .Field("name", &AnimatorLayer::name)
      .Field("weight", &AnimatorLayer::weight)
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("states", &AnimatorLayer::states)
      .Field("anyState", &AnimatorLayer::anyState);
  registry.Asset<AnimatorController>("AnimatorController")
      .Field("parameters", &AnimatorController::parameters)
      .Field("layers", &AnimatorController::layers);

  // Controller and speed are plain fields; what changes as the animator runs goes through the
  // State hook instead. The hook needs nothing from the WriteContext.
  registry.Component<Animator>("Animator")
      .State([](const Animator& a, const WriteContext&) { return AnimatorRunState(a); })
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed);
  registry.Component<SpriteClipPlayer>("SpriteClipPlayer")
      .Field("clip", &SpriteClipPlayer::clip)
      .Field("playOnAwake", &SpriteClipPlayer::playOnAwake)
      .Field("speed", &SpriteClipPlayer::speed)
      .Operation("Play", &SpriteClipPlayer::Play)
      .Operation("Stop", &SpriteClipPlayer::Stop);

  registry.Struct<TimelineKey>("TimelineKey").Field("time", &TimelineKey::time).Field("position", &TimelineKey::position);
  registry.Struct<TimelineClip>("TimelineClip")
      .Field("start", &TimelineClip::start)
      .Field("end", &TimelineClip::end)
      .Field("text", &TimelineClip::text);
  registry.Struct<TimelineTrack>("TimelineTrack")
      .Field("name", &TimelineTrack::name)
      .Field("kind", &TimelineTrack::kind)
      .Field("keys", &TimelineTrack::keys)
      .Field("clips", &TimelineTrack::clips);
  registry.Asset<Timeline>("Timeline").Field("tracks", &Timeline::tracks).Field("duration", &Timeline::duration);
  // Unlike the Animator, the two players have no State hook; they offer their methods as named
  // operations.
  registry.Component<TimelinePlayer>("TimelinePlayer")
      .Field("timeline", &TimelinePlayer::timeline)
      .Field("bindings", &TimelinePlayer::bindings)
      .Field("playOnAwake", &TimelinePlayer::playOnAwake)
      .Field("wrapMode", &TimelinePlayer::wrapMode)
      .Operation("Play", &TimelinePlayer::Play)
      .Operation("Pause", &TimelinePlayer::Pause)
      .Operation("Stop", &TimelinePlayer::Stop);
}

// Each call makes a new subsystem and hands its ownership to AddSystem.
void InstallAnimation(Engine& engine) { engine.AddSystem(std::make_unique<AnimationSubsystem>()); }

}  // namespace eng
