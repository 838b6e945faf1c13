/*
 * Gives the bomber pool and the bomb pool their own types, with ObjectPool's behaviour unchanged.
 */
#pragma once
#include "game/combat/bomb_controller.h"
#include "game/combat/bomber_controller.h"
#include "game/combat/object_pool.h"

namespace game {

class BomberPool : public ObjectPool<BomberController> {};
class BombPool : public ObjectPool<BombController> {};

}  // namespace game
