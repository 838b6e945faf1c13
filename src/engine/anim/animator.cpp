/*
 * Plays a shared controller asset on one object. Build lays out flat per-instance arrays from the
 * asset; Step then moves each layer's time on, picks transitions, notifies behaviours, chooses a
 * single sprite frame and last calls the clip events gathered on the way. The arrays run parallel
 * to the asset's lists, so writers go through Build first and const readers ask Built whether the
 * arrays match the current controller. Setters store parameter values, and ConditionsHold reads
 * them when a layer looks for its next transition. Behaviours and events can call back in during a
 * step, so Rebind waits for its end.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <string>

#include "engine/anim/animation_subsystem.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {

// A looping state with an exit time below 1 may leave each time a pass crosses that point; any
// other waits until the time has reached it.
bool ExitTimeReached(float exitTime, bool loop, double prevTime, double time) {
  if (exitTime < 0.0f) return true;
  // Time is not wrapped at the end of a pass, so an exit time of 2.5 on a looping state waits for
  // two and a half passes and then stays reached.
  if (!loop || exitTime >= 1.0f) return time >= exitTime;
  // Finds the latest crossing at or before time and asks whether it came after prevTime. With exit
  // time 0.75, a step from 1.5 to 1.8 gives crossing 1, and 1.75 > 1.5 passes; the next step, 1.8
  // to 2.1, gives 1.75 again and fails. An exit time of 0 on a state started at 0 first passes at
  // the wrap to 1.
  const double crossing = std::floor(time - exitTime);
  return crossing >= 0.0 && crossing + exitTime > prevTime;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- Building --------------------------------------------------------------------------------

const AnimatorController* Animator::Built() const {
  // Null also when the controller was swapped since the last build, because the arrays then still
  // have the old one's layout.
  const AnimatorController* c = controller.get();
  return c != nullptr && c == built_ ? c : nullptr;
}

const AnimatorController* Animator::Build() {
  const AnimatorController* c = controller.get();
  // Unchanged controller: nothing is rebuilt, so this is cheap to call ahead of each write and
  // step. A changed one discards live parameters, weights and states.
  if (c == built_) return c;
  built_ = c;
  values_.clear();
  layers_.clear();
  behaviours_.clear();
  stateBehaviours_.clear();
  layerFirstState_.clear();
  // Makes the next step enter the default states instead of advancing time.
  entered_ = false;
  // The shown clip points into the previous controller's states, so it must not outlive the
  // switch.
  shownClip_ = nullptr;
  shownFrame_ = -1;
  shownLayer_ = -1;
  if (c == nullptr) return nullptr;
  values_.reserve(c->parameters.size());
  for (const AnimatorParameter& p : c->parameters) {
    values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  layers_.resize(c->layers.size());
  for (std::size_t l = 0; l < c->layers.size(); ++l) {
    layers_[l].weight = c->layers[l].weight;
    // Start of this layer's states in the flat list: layers of 3 and 2 states give 0 and 3, so
    // state 1 of layer 1 is found at 3 + 1 = 4.
    layerFirstState_.push_back(static_cast<std::uint32_t>(stateBehaviours_.size()));
    for (const AnimatorState& state : c->layers[l].states) {
      // Taken before the behaviours are appended, so first is where they will start. A state
      // without behaviours still gets a range, with count 0, or the later indices would shift.
      Range r{static_cast<std::uint32_t>(behaviours_.size()), static_cast<std::uint32_t>(state.behaviours.size())};
      for (const BehaviourPrototype& proto : state.behaviours) behaviours_.push_back(proto.Instantiate());
      stateBehaviours_.push_back(r);
    }
  }
  return c;
}

void Animator::Rebind() {
  if (stepping_) {
    // A rebuild now would destroy the behaviours while one of them may be running, so Step does it
    // on its way out.
    rebindPending_ = true;
    return;
  }
  // Build compares pointers and would skip the same controller; forgetting it forces the rebuild.
  built_ = nullptr;
  values_.clear();
  Build();
}

void Animator::Prepare() { Build(); }

void Animator::Awake() { Build(); }

void Animator::OnEnable() {
  if (auto* s = engine().system<AnimationSubsystem>()) s->animators().Add(*this);
}

void Animator::OnDisable() {
  // Off the list, the animator is no longer stepped, while its states and times stay in the arrays
  // for the next enable.
  if (auto* s = engine().system<AnimationSubsystem>()) s->animators().Remove(*this);
}

void Animator::Warn(std::string_view what) const {
  if (warned_) return;
  // Stays set for the life of the component: neither Rebind nor a new controller clears it.
  warned_ = true;
  const AnimatorController* c = controller.get();
  engine().log().Warning("animator on '" + gameObject().Path() + "' (" + (c ? c->assetPath() : "no controller") +
                         "): " + std::string(what) + " (further faults of this animator are not reported)");
}

// ---- Parameters ------------------------------------------------------------------------------

Animator::Value* Animator::WritableParam(int id, AnimatorParameterType type, std::string_view kind) {
  // Building first lets a value set before the first step land in the live array, where a later
  // build would otherwise replace it with the default.
  const AnimatorController* c = Build();
  if (c == nullptr) return nullptr;
  const int index = c->FindParameter(id);
  // The kind must match exactly: SetBool on a trigger is refused, although GetBool reads both.
  if (index < 0 || c->parameters[index].type != type) {
    Warn("no " + std::string(kind) + " parameter with id " + std::to_string(id));
    return nullptr;
  }
  return &values_[index];
}

bool Animator::ReadParam(int id, Value& out, AnimatorParameterType& type) const {
  const AnimatorController* c = controller.get();
  if (c == nullptr) return false;
  const int index = c->FindParameter(id);
  if (index < 0) return false;
  const AnimatorParameter& p = c->parameters[index];
  type = p.type;
  out = Built() != nullptr ? values_[index] : Value{p.defaultFloat, p.defaultInt, p.defaultBool};
  return true;
}

void Animator::SetFloat(int id, float value) {
  if (Value* v = WritableParam(id, AnimatorParameterType::Float, "float")) v->f = value;
}
void Animator::SetInteger(int id, int value) {
  if (Value* v = WritableParam(id, AnimatorParameterType::Int, "int")) v->i = value;
}
void Animator::SetBool(int id, bool value) {
  if (Value* v = WritableParam(id, AnimatorParameterType::Bool, "bool")) v->b = value;
}
void Animator::SetTrigger(int id) {
  // A trigger is a bool that stays up until a transition testing it with If fires, or until it is
  // reset. Set during a running transition, it waits; set twice before use, it counts once.
  if (Value* v = WritableParam(id, AnimatorParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Value* v = WritableParam(id, AnimatorParameterType::Trigger, "trigger")) v->b = false;
}

// The getters do not warn or convert: an absent parameter or one of another kind reads as 0 or
// false.
float Animator::GetFloat(int id) const {
  Value v;
  AnimatorParameterType type;
  return ReadParam(id, v, type) && type == AnimatorParameterType::Float ? v.f : 0.0f;
}
int Animator::GetInteger(int id) const {
  Value v;
  AnimatorParameterType type;
  return ReadParam(id, v, type) && type == AnimatorParameterType::Int ? v.i : 0;
}
bool Animator::GetBool(int id) const {
  Value v;
  AnimatorParameterType type;
  return ReadParam(id, v, type) && (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) &&
         v.b;
}
bool Animator::HasParameter(int id) const {
  const AnimatorController* c = controller.get();
  return c != nullptr && c->FindParameter(id) >= 0;
}

// ---- Layers ----------------------------------------------------------------------------------

int Animator::layerCount() const {
  const AnimatorController* c = controller.get();
  return c ? static_cast<int>(c->layers.size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  // The bound above comes from the controller, and Build gave layers_ one entry per controller
  // layer, so it serves both branches.
  return Built() ? layers_[layer].weight : controller->layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (Build() == nullptr) return;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Warn("no layer " + std::to_string(layer));
    return;
  }
  // At weight 0 or below the layer shows no frame and calls no clip events, but it still advances,
  // takes transitions and notifies its behaviours.
  layers_[layer].weight = weight;
}

AnimatorStateInfo Animator::Info(const AnimatorController& c, int layer, int state, double time) const {
  const AnimatorState& s = c.layers[layer].states[state];
  AnimatorStateInfo info;
  info.shortNameHash = s.shortNameHash;
  info.fullPathHash = s.fullPathHash;
  // Not wrapped: 2.25 on a looping state means two full passes and a quarter of the third.
  info.normalizedTime = static_cast<float>(time);
  info.length = s.clip.length();
  info.speed = s.speed * speed;
  info.loop = s.clip.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const AnimatorController* c = controller.get();
  if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
  // A state of -1 means built but not yet stepped; the default state at time 0 is reported, as
  // that is where the first step will enter.
  if (Built() == nullptr || layers_[layer].state < 0) return Info(*c, layer, c->layers[layer].defaultIndex, 0.0);
  return Info(*c, layer, layers_[layer].state, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  // IsInTransition has already checked that built_ is the current controller and that the layer is
  // in range.
  return Info(*built_, layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return Built() != nullptr && layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

std::string_view Animator::CurrentStateName(int layer) const {
  const AnimatorController* c = controller.get();
  if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
  const AnimatorLayer& l = c->layers[static_cast<std::size_t>(layer)];
  const int state = Built() != nullptr && layers_[layer].state >= 0 ? layers_[layer].state : l.defaultIndex;
  return state >= 0 && state < static_cast<int>(l.states.size()) ? std::string_view(l.states[state].name)
                                                                  : std::string_view();
}

std::string_view Animator::NextStateName(int layer) const {
  if (!IsInTransition(layer)) return {};
  return built_->layers[static_cast<std::size_t>(layer)].states[layers_[layer].next].name;
}

std::string_view Animator::shownFrameName() const {
  if (shownClip_ == nullptr || shownFrame_ < 0) return {};
  return shownClip_->frames[shownFrame_];
}

// ---- The step --------------------------------------------------------------------------------

void Animator::Step(float deltaTime) {
  const AnimatorController* c = Build();
  if (c == nullptr) return;
  stepping_ = true;
  played_.clear();
  // Layers run in index order on shared parameters, so a trigger consumed by layer 0 is already
  // down when layer 1 looks for a transition.
  for (int l = 0; l < static_cast<int>(c->layers.size()); ++l) StepLayer(*c, l, deltaTime);
  UpdateShownFrame(*c);
  // Set only after the loop, so that each layer enters its default state during the first step.
  entered_ = true;
  // After the whole step, so an event's operation finds the machine in a settled state.
  CallClipEvents();
  // Cleared after the clip events, so a Rebind called by an event's operation is deferred as well.
  stepping_ = false;
  if (rebindPending_) {
    rebindPending_ = false;
    Rebind();
  }
}

// Records the stretch only if time moved forward; with a delta time of 0 nothing is noted, and
// events at the current time are not called again.
void Animator::NotePlayed(const AnimatorController& c, int layer, int state, double from, double to) {
  const SpriteClip& clip = c.layers[layer].states[state].clip;
  // A silenced layer (the hero's upper body after death) calls nothing.
  if (clip.events.empty() || layers_[layer].weight <= 0.0f || !(to > from)) return;
  played_.push_back({&clip, from, to});
}

void Animator::CallClipEvents() {
  // Index loop: an operation may step nothing here, but it may write parameters or rebind.
  for (std::size_t i = 0; i < played_.size(); ++i) {
    const Played p = played_[i];
    CallPassedEvents(p.clip->events, p.clip->length(), p.clip->loop, p.from, p.to, gameObject(),
                     [&](const ClipEvent& e) { Warn("clip event: no " + e.component + " to call " + e.operation + " on"); });
  }
  played_.clear();
}

double Animator::Advance(const AnimatorController& c, int layer, int state, double time, float deltaTime) const {
  const AnimatorState& s = c.layers[layer].states[state];
  // Turns seconds into passes of the clip: 0.1 s at state speed 2 and animator speed 1 on a 0.5 s
  // clip adds 0.4. The cast keeps the whole product in double.
  return time + static_cast<double>(deltaTime) * s.speed * speed / s.clip.length();
}

void Animator::StepLayer(const AnimatorController& c, int layer, float deltaTime) {
  LayerRun& run = layers_[layer];
  // The first step only enters the default state at time 0; its delta time is not applied.
  if (!entered_) {
    run.state = c.layers[layer].defaultIndex;
    run.time = 0.0;
    Notify(c, layer, run.state, run.time, Notice::Enter);
  } else {
    double prev = run.time;
    run.time = Advance(c, layer, run.state, run.time, deltaTime);
    // Noted before a transition can replace the state, so the events of its last stretch are still
    // called.
    NotePlayed(c, layer, run.state, prev, run.time);
    if (run.next >= 0) {
      const double prevNext = run.nextTime;
      run.nextTime = Advance(c, layer, run.next, run.nextTime, deltaTime);
      NotePlayed(c, layer, run.next, prevNext, run.nextTime);
      run.elapsed += deltaTime;
      // A transition of 0.25 s stepped by 0.125 s ends on the second step after the one that fired
      // it.
      if (run.elapsed >= run.duration) {
        const int left = run.state;
        const double leftTime = run.time;
        // The destination becomes current before the exit notice, so a behaviour asking for the
        // current state there gets the new one, while its info describes the one left. Enter is
        // not sent here, as Fire sent it at the start.
        run.state = run.next;
        run.time = run.nextTime;
        run.next = -1;
        // Exit times are now tested against the destination's own time, so the start of the
        // stretch must be the destination's too.
        prev = prevNext;
        Notify(c, layer, left, leftTime, Notice::Exit);
      }
    }
    // No interruptions: a running transition finishes before the next one is chosen.
    if (run.next < 0) {
      // Each layer fires at most one transition per step. One that finished just above may be
      // followed by the next in the same step.
      if (const AnimatorTransition* t = FindTransition(c, layer, prev, run.time)) Fire(c, layer, *t);
    }
  }
  // Update follows Enter within the same step, both on the first step and after a transition
  // without duration.
  Notify(c, layer, run.state, run.time, Notice::Update);
  if (run.next >= 0) Notify(c, layer, run.next, run.nextTime, Notice::Update);
}

const AnimatorTransition* Animator::FindTransition(const AnimatorController& c, int layer, double prevTime,
                                                   double time) const {
  const LayerRun& run = layers_[layer];
  const AnimatorLayer& l = c.layers[layer];
  // Any-state transitions measure their exit time on the current state too, so both lists share
  // its loop flag and times.
  const bool loop = l.states[run.state].clip.loop;
  for (const AnimatorTransition& t : l.anyState) {
    // Without this, an any-state transition whose condition stays true would restart its own
    // destination step after step.
    if (!t.canTransitionToSelf && t.destination == run.state) continue;
    if (ExitTimeReached(t.exitTime, loop, prevTime, time) && ConditionsHold(c, t)) return &t;
  }
  for (const AnimatorTransition& t : l.states[run.state].transitions) {
    if (ExitTimeReached(t.exitTime, loop, prevTime, time) && ConditionsHold(c, t)) return &t;
  }
  return nullptr;
}

bool Animator::ConditionsHold(const AnimatorController& c, const AnimatorTransition& t) const {
  // An empty list holds, which leaves the decision to the exit time alone.
  for (const AnimatorCondition& cond : t.conditions) {
    const Value& v = values_[cond.parameterIndex];
    const AnimatorParameterType type = c.parameters[cond.parameterIndex].type;
    const float value = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = value > cond.threshold; break;
      case AnimatorConditionMode::Less: holds = value < cond.threshold; break;
      case AnimatorConditionMode::Equals:
        // Ints are compared as ints with the threshold rounded, halves away from zero: 2.5 matches
        // 3. Greater and Less use it unrounded, so 2 is still less than 2.5.
        holds = type == AnimatorParameterType::Int ? v.i == static_cast<int>(std::lround(cond.threshold))
                                                   : value == cond.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = type == AnimatorParameterType::Int ? v.i != static_cast<int>(std::lround(cond.threshold))
                                                   : value != cond.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Fire(const AnimatorController& c, int layer, const AnimatorTransition& t) {
  // The transition that uses a trigger consumes it.
  for (const AnimatorCondition& cond : t.conditions) {
    // Plain bools keep their value, and triggers tested only by other transitions stay up.
    if (cond.mode == AnimatorConditionMode::If && c.parameters[cond.parameterIndex].type == AnimatorParameterType::Trigger) {
      values_[cond.parameterIndex].b = false;
    }
  }
  LayerRun& run = layers_[layer];
  // Without a duration the switch is immediate and Exit comes before Enter. With one, the
  // destination's Enter comes now and the source's Exit only when StepLayer ends the transition.
  if (t.duration <= 0.0f) {
    const int left = run.state;
    const double leftTime = run.time;
    run.state = t.destination;
    run.time = t.offset;
    Notify(c, layer, left, leftTime, Notice::Exit);
    Notify(c, layer, run.state, run.time, Notice::Enter);
    return;
  }
  // The source stays the current state; next being 0 or above is what marks a transition as
  // running.
  run.next = t.destination;
  run.nextTime = t.offset;
  run.elapsed = 0.0f;
  run.duration = t.duration;
  Notify(c, layer, run.next, run.nextTime, Notice::Enter);
}

void Animator::Notify(const AnimatorController& c, int layer, int state, double time, Notice notice) {
  const Range r = stateBehaviours_[layerFirstState_[layer] + state];
  if (r.count == 0) return;
  // Behaviours act on the machine's object, which may have become active after this frame's starts.
  gameObject().EnsureStarted();
  // Made once, so all behaviours of the state get the same snapshot even if one changes the
  // animator's speed.
  const AnimatorStateInfo info = Info(c, layer, state, time);
  for (std::uint32_t i = r.first; i < r.first + r.count; ++i) {
    StateMachineBehaviour& b = *behaviours_[i];
    switch (notice) {
      case Notice::Enter: b.OnStateEnter(*this, info, layer); break;
      case Notice::Update: b.OnStateUpdate(*this, info, layer); break;
      case Notice::Exit: b.OnStateExit(*this, info, layer); break;
    }
  }
}

void Animator::UpdateShownFrame(const AnimatorController& c) {
  int best = -1;
  float bestWeight = 0.0f;
  int bestState = -1;
  double bestTime = 0.0;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const LayerRun& run = layers_[l];
    // Only a strictly smaller weight is skipped, which lets a later layer win a tie.
    if (run.weight <= 0.0f || run.weight < bestWeight) continue;
    // Sprites cannot blend: a transition shows its destination from half-way on.
    const bool showNext = run.next >= 0 && run.elapsed * 2.0f >= run.duration;
    const int state = showNext ? run.next : run.state;
    // Tested before best is set, so a layer in a state without a clip lets a lower one show
    // through.
    if (c.layers[l].states[state].clip.empty()) continue;
    best = l;
    bestWeight = run.weight;
    bestState = state;
    bestTime = showNext ? run.nextTime : run.time;
  }
  shownLayer_ = best;
  // The renderer is not touched here and keeps the last sprite it was given.
  if (best < 0) {
    shownClip_ = nullptr;
    shownFrame_ = -1;
    return;
  }
  shownClip_ = &c.layers[best].states[bestState].clip;
  shownFrame_ = shownClip_->FrameAt(bestTime);
  Present();
}

void Animator::Present() {
  const Sprite picture = shownClip_->SpriteAt(shownFrame_);
  if (!picture) return;
  // Looked up on first need and then kept; while none is found, the search repeats each step.
  if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
  // Written on each step that has a picture, so a sprite set elsewhere lasts only until the next
  // one.
  if (renderer_) renderer_->sprite = picture;
}

}  // namespace eng
