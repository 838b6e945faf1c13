/*
 * Checks a state machine after loading and turns its names into hashes and indices, so that
 * playback needs no string lookups. OnLoaded goes through the parameters first, then layer by
 * layer through the states, the default state and the transitions, because each stage searches
 * hashes set by an earlier one. The first fault throws, with a field path such as
 * layers[0].states[2].name. The Find methods are linear searches that also serve callers holding a
 * hash.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/name_hash.h"
#include "engine/content/content_error.h"

namespace eng {

namespace {

std::string At(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

bool IsBoolLike(AnimatorParameterType t) {
  return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

bool IsBoolMode(AnimatorConditionMode m) { return m == AnimatorConditionMode::If || m == AnimatorConditionMode::IfNot; }

}  // namespace

void AnimatorController::OnLoaded() {
  // Does not return, so the code after each check can rely on what was checked.
  auto fail = [&](const std::string& field, const std::string& what) {
    throw ContentError(assetPath(), "", field, what);
  };
  if (layers.empty()) fail("layers", "a state machine needs at least one layer");

  for (std::size_t i = 0; i < parameters.size(); ++i) {
    AnimatorParameter& p = parameters[i];
    const std::string field = At("parameters", i);
    if (p.name.empty()) fail(field + ".name", "a parameter needs a name");
    p.nameHash = HashName(p.name);
    // Compares hashes rather than names, since lookups see only the hash: two different names with
    // one hash could not be told apart.
    for (std::size_t k = 0; k < i; ++k) {
      if (parameters[k].nameHash == p.nameHash) {
        fail(field + ".name", parameters[k].name == p.name ? "parameter '" + p.name + "' is declared twice"
                                                           : "parameter '" + p.name + "' has the same id as '" +
                                                                 parameters[k].name + "'");
      }
    }
  }

  // Needs the parameters and all states of the layer to be hashed already.
  auto resolveTransition = [&](AnimatorTransition& t, const AnimatorLayer& layer, int layerIndex,
                               const std::string& field) {
    if (t.to.empty()) fail(field + ".to", "a transition needs a destination state");
    t.destination = FindState(layerIndex, HashName(t.to));
    // The search goes by hash, so the name is compared as well; a misspelt name that happens to
    // share a state's hash is still reported.
    if (t.destination < 0 || layer.states[t.destination].name != t.to) {
      fail(field + ".to", "layer '" + layer.name + "' has no state '" + t.to + "'");
    }
    if (t.conditions.empty() && t.exitTime < 0.0f) {
      fail(field, "a transition needs a condition or an exit time, or it would fire every frame");
    }
    if (t.duration < 0.0f) fail(field + ".duration", "a duration cannot be negative");
    if (t.offset < 0.0f) fail(field + ".offset", "an offset cannot be negative");
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
      AnimatorCondition& cond = t.conditions[c];
      const std::string cfield = field + "." + At("conditions", c);
      // The Animator uses this index on its value array without a range check, so it must be valid
      // once loading succeeds.
      cond.parameterIndex = FindParameter(HashName(cond.parameter));
      if (cond.parameterIndex < 0 || parameters[cond.parameterIndex].name != cond.parameter) {
        fail(cfield + ".parameter", "no parameter '" + cond.parameter + "'");
      }
      const AnimatorParameterType type = parameters[cond.parameterIndex].type;
      // If and IfNot read only the bool of a value and the other modes only its number, so a
      // mismatched pair would test a field the parameter's setter does not write.
      if (IsBoolLike(type) != IsBoolMode(cond.mode)) {
        fail(cfield + ".mode", IsBoolLike(type) ? "bool and trigger parameters are tested with if or ifNot"
                                                : "float and int parameters are compared with greater, less, "
                                                  "equals or notEqual");
      }
    }
  };

  for (std::size_t l = 0; l < layers.size(); ++l) {
    AnimatorLayer& layer = layers[l];
    const std::string lfield = At("layers", l);
    if (layer.states.empty()) fail(lfield + ".states", "a layer needs at least one state");
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      AnimatorState& state = layer.states[s];
      const std::string sfield = lfield + "." + At("states", s);
      if (state.name.empty()) fail(sfield + ".name", "a state needs a name");
      // A speed of 0 is accepted: the state then holds its time, and its transitions depend on
      // their conditions or an exit time already reached.
      if (state.speed < 0.0f) fail(sfield + ".speed", "a state's speed cannot be negative");
      if (state.clip.rate <= 0.0f) fail(sfield + ".clip.rate", "a clip's rate must be above 0");
      state.shortNameHash = HashName(state.name);
      // Layer Base with state Run hashes "Base.Run". The short hash must be unique only within its
      // layer, so two layers may both have a Run.
      state.fullPathHash = HashName(layer.name + "." + state.name);
      for (std::size_t k = 0; k < s; ++k) {
        if (layer.states[k].shortNameHash == state.shortNameHash) {
          fail(sfield + ".name", "layer '" + layer.name + "' has two states named (or hashed) alike: '" +
                                     layer.states[k].name + "' and '" + state.name + "'");
        }
      }
    }
    // Index 0 exists because a layer without states was refused above.
    layer.defaultIndex = 0;
    if (!layer.defaultState.empty()) {
      layer.defaultIndex = FindState(static_cast<int>(l), HashName(layer.defaultState));
      if (layer.defaultIndex < 0) fail(lfield + ".defaultState", "no state '" + layer.defaultState + "'");
    }
    // A second pass, so that a transition can lead to a state listed after its own.
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      auto& list = layer.states[s].transitions;
      for (std::size_t t = 0; t < list.size(); ++t) {
        resolveTransition(list[t], layer, static_cast<int>(l),
                          lfield + "." + At("states", s) + "." + At("transitions", t));
      }
    }
    for (std::size_t t = 0; t < layer.anyState.size(); ++t) {
      resolveTransition(layer.anyState[t], layer, static_cast<int>(l), lfield + "." + At("anyState", t));
    }
  }
}

// The load check rules out equal hashes, so the first match is the only one.
int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(int layer, int shortNameHash) const {
  // A layer out of range gives the same -1 as an unknown state.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].shortNameHash == shortNameHash) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace eng
