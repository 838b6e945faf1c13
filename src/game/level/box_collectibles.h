#pragma once
#include "engine/anim/sprite_clip_player.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event.h"
#include "game/level/collectibles.h"

namespace game {

class ItemSpawnEffect;

// A health box: opens when taken, stays open in the level, and hands its value to the listeners.
class BoxCollectibles : public Collectibles {
 public:
  using TakeBoxHandler = Handler<Collectibles&>;

  eng::Ref<eng::GameObject> _spawnPoint;
  float OffsetY = 0.0f;
  eng::Ref<eng::SpriteClipPlayer> _anim;
  eng::Sprite _open;
  eng::Ref<eng::SpriteRenderer> _render;

  void DoItemTaken() override;

  static void SubscribeTakeBox(const TakeBoxHandler& h) { _takeBoxHandler.Subscribe(h); }
  static void UnsubscribeTakeBox(const TakeBoxHandler& h) { _takeBoxHandler.Unsubscribe(h); }

 private:
  eng::Ref<ItemSpawnEffect> _spawnItem;
  static inline Event<BoxCollectibles, Collectibles&> _takeBoxHandler;
};

}  // namespace game
