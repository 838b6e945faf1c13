#include "game/enemies/death_behavior.h"

#include <utility>

#include "engine/content/project_settings.h"
#include "engine/core/world.h"

namespace game {

namespace {
std::size_t CountRenderers(const eng::GameObject& o) {
  std::size_t n = 0;
  for (const auto& c : o.components()) n += dynamic_cast<const eng::SpriteRenderer*>(c.get()) != nullptr ? 1 : 0;
  for (const eng::GameObject* child : o.children()) n += CountRenderers(*child);
  return n;
}

void Collect(eng::GameObject& o, std::vector<eng::Ref<eng::SpriteRenderer>>& out) {
  for (const auto& c : o.components()) {
    if (auto* r = dynamic_cast<eng::SpriteRenderer*>(c.get())) out.emplace_back(r);
  }
  for (eng::GameObject* child : o.children()) {
    if (child->activeSelf()) Collect(*child, out);
  }
}
}  // namespace

// The room the start step and the death take, when the enemy joins the world: an enemy switched on
// later (an ambush) or dying takes nothing from the heap then. Every child counts, as any may be
// active at the start.
void DeathBehavior::Prepare() {
  if (_transform) _render.reserve(_render.size() + CountRenderers(*_transform));
  blink_ = Blink();
}

void DeathBehavior::Start() {
  Enemy_Dead_LayerID = engine().project().LayerIndex("Enemy_Dead");
  FillRender();
}

void DeathBehavior::OnDead() {
  if (dying_) return;
  dying_ = true;
  // Only the object itself: its tag and its children's layers stay.
  gameObject().SetLayer(Enemy_Dead_LayerID);
  StartRoutine(std::move(blink_));
}

void DeathBehavior::FillRender() { Collect(*_transform, _render); }

void DeathBehavior::RenderOff() { SetRenders(false); }

void DeathBehavior::RenderOn() { SetRenders(true); }

void DeathBehavior::SetRenders(bool on) {
  for (auto& r : _render) {
    if (r) r->SetEnabled(on);
  }
}

eng::Routine DeathBehavior::Blink() {
  co_await eng::WaitSeconds{time_before_start_disappearing};
  for (int phase = 0; phase < 2; ++phase) {
    RenderOff();
    co_await eng::WaitSeconds{blink_time};
    RenderOn();
    co_await eng::WaitSeconds{blink_time};
  }
  gameObject().SetActive(false);
}

}  // namespace game
