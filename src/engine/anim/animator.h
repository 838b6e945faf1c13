#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/name_hash.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class SpriteRenderer;
class StateMachineBehaviour;

// Plays an AnimatorController on its object: parameters, layers, transitions, state behaviours,
// and the sprite frame the machine shows, written into the object's SpriteRenderer, and the events
// of the clips it plays (on layers of some weight). Stepped by the AnimationSubsystem in phase 6; a
// disabled Animator (or one on an inactive object) is frozen and resumes where it stopped.
class Animator : public Component {
 public:
  static constexpr int StringToHash(std::string_view name) { return HashName(name); }

  Ref<AnimatorController> controller;
  float speed = 1.0f;

  Animator();
  ~Animator() override;

  // Parameters by the hash of their name. Writes to a parameter the machine lacks (or of another
  // kind) are ignored with one warning per Animator.
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  bool GetBool(int id) const;  // bools and triggers
  bool HasParameter(int id) const;

  int layerCount() const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // During a transition the current state is the one being left; the next one is the destination.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The names of those states; empty when there is none.
  std::string_view CurrentStateName(int layer) const;
  std::string_view NextStateName(int layer) const;
  // Back to the default states and parameter values; behaviours are made anew. Inside a state
  // notice it takes effect at the end of the step.
  void Rebind();

  // The picture the machine shows: the current frame of the highest-weight layer whose state has a
  // clip (ties go to the higher layer). Null / -1 / empty when no layer shows one.
  const SpriteClip* shownClip() const { return shownClip_; }
  int shownFrame() const { return shownFrame_; }
  int shownLayer() const { return shownLayer_; }
  std::string_view shownFrameName() const;

  // One step of the machine: time, transitions, behaviours, the shown frame.
  void Step(float deltaTime);

  // Built when made, so an animator placed inactive takes nothing from the heap when switched on.
  void Prepare() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    double time = 0.0;  // normalised
    int next = -1;      // destination of a running transition
    double nextTime = 0.0;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float weight = 1.0f;
  };
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  // A stretch of a clip the step played; its events are called once the step is done.
  struct Played {
    const SpriteClip* clip;
    double from;
    double to;
  };

  enum class Notice { Enter, Update, Exit };

  // The live state is built from the controller on creation, or on the first write or step after
  // the controller changed. Reads before that see the controller's defaults.
  const AnimatorController* Build();
  const AnimatorController* Built() const;
  void StepLayer(const AnimatorController& c, int layer, float deltaTime);
  const AnimatorTransition* FindTransition(const AnimatorController& c, int layer, double prevTime,
                                           double time) const;
  bool ConditionsHold(const AnimatorController& c, const AnimatorTransition& t) const;
  void Fire(const AnimatorController& c, int layer, const AnimatorTransition& t);
  void Notify(const AnimatorController& c, int layer, int state, double time, Notice notice);
  AnimatorStateInfo Info(const AnimatorController& c, int layer, int state, double time) const;
  double Advance(const AnimatorController& c, int layer, int state, double time, float deltaTime) const;
  void NotePlayed(const AnimatorController& c, int layer, int state, double from, double to);
  void CallClipEvents();
  void UpdateShownFrame(const AnimatorController& c);
  void Present();
  Value* WritableParam(int id, AnimatorParameterType type, std::string_view kind);
  // The live value, or the controller's default before the state is built; false when absent.
  bool ReadParam(int id, Value& out, AnimatorParameterType& type) const;
  void Warn(std::string_view what) const;

  const AnimatorController* built_ = nullptr;
  std::vector<Value> values_;
  std::vector<LayerRun> layers_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<Range> stateBehaviours_;  // per state, layer after layer
  std::vector<std::uint32_t> layerFirstState_;
  std::vector<Played> played_;  // this step's; kept for its capacity
  bool entered_ = false;
  bool stepping_ = false;
  bool rebindPending_ = false;
  mutable bool warned_ = false;
  Ref<SpriteRenderer> renderer_;
  const SpriteClip* shownClip_ = nullptr;
  int shownFrame_ = -1;
  int shownLayer_ = -1;
};

}  // namespace eng
