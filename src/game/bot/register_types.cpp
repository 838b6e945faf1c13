/*
 * Registers the bot's components by name together with the public fields that content may set. A
 * field left out here, such as those holding running state, keeps its default from the class.
 */
#include "engine/content/type_builder.h"
#include "game/bot/bot_player.h"
#include "game/bot/demo_mode.h"
#include "game/bot/demo_session.h"

namespace game {

void RegisterBotTypes(eng::TypeRegistry& registry) {
  registry.Component<BotPlayer>("BotPlayer")
      .Field("quitWhenDone", &BotPlayer::quitWhenDone)
      .Field("printResults", &BotPlayer::printResults);
  registry.Component<DemoSession>("DemoSession")
      .Field("endOnInput", &DemoSession::endOnInput)
      .Field("linger", &DemoSession::linger);
  registry.Component<DemoMode>("DemoMode").Field("idleSeconds", &DemoMode::idleSeconds).Field("levels", &DemoMode::levels);
}

}  // namespace game
