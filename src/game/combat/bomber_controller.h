#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/render_visibility_handler.h"

namespace game {

class BombController;

// A bomber's flight: toward the hero at its start speed, one bomb once it is close enough
// horizontally, then on at 2.5 times the speed until no camera sees it, when it goes back to its
// pool. A bomber that has not dropped its bomb is never recycled. Its picture points its nose the
// way it flies: the template shows it flying toward -x, and a flight toward +x mirrors it.
class BomberController : public eng::Component {
 public:
  float initSpeed = 0.0f;
  float speed = 0.0f;  // positive flies toward -x
  eng::Ref<eng::GameObject> _transform;
  eng::Ref<eng::GameObject> _spawnPos;
  float distToFire = 0.0f;
  eng::Ref<eng::AudioSource> _audio;
  eng::Ref<RenderVisibilityHandler> _render;
  eng::Ref<BombController> bomb;
  bool fired = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Go();
  bool CheckAttack() const;
  void Attack();
  void DestroyMe();

 private:
  void FaceFlight();

  eng::Ref<eng::SpriteRenderer> picture_;
  bool pictureFlipX_ = false;  // as the template has it: flying toward -x
};

}  // namespace game
