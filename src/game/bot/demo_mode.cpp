#include "game/bot/demo_mode.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/bot/bot_player.h"
#include "game/bot/demo_session.h"
#include "game/ui/controls_screen.h"

namespace game {

void DemoMode::Update() {
  eng::World& e = engine();
  const auto* input = e.system<eng::Input>();
  if (input == nullptr || levels.empty()) return;
  if (!input->keysDown().empty() || !input->pointerEvents().empty() || input->anyButtonDown()) {
    idle_ = 0.0f;
    return;
  }
  idle_ += e.time().unscaledDeltaTime;
  if (idle_ >= idleSeconds) {
    idle_ = 0.0f;
    // --bot already plays: no second player. A player choosing which key to bind is thinking,
    // not gone: the demo would throw the choice away.
    const auto* controls = e.FindFirst<ControlsScreen>();
    if (e.FindFirst<BotPlayer>() == nullptr && (controls == nullptr || !controls->waiting())) StartDemo();
  }
}

void DemoMode::StartDemo() {
  eng::World& e = engine();
  eng::GameObject& object = e.CreateObject("Demo");
  e.DontDestroyOnLoad(object);
  auto& bot = e.AddComponent<BotPlayer>(object);
  bot.printResults = false;
  auto& session = e.AddComponent<DemoSession>(object);
  session.Begin(eng::Ref<BotPlayer>(bot), DifficultyLevelsController::DifficultyLevels::easy);
  e.LoadScene(levels[next_ % levels.size()]);
  ++next_;
}

}  // namespace game
