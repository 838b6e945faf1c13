#include "game/score/score_element.h"

#include <charconv>

#include "game/score/score_system.h"

namespace game {

namespace {
constexpr float kStep = 0.05f;
constexpr int kLeadIn = 5;

const auto kHandler = [](ScoreElement* e) { return ScoreSystem::ScoreHandler::Of<&ScoreElement::UpdateElement>(e); };
}  // namespace

void ScoreElement::Awake() { ScoreSystem::SubscribeScore(kHandler(this)); }

// Hiding the HUD ends its routine with it; shown again, it counts the rest of the way.
void ScoreElement::OnDisable() { working = false; }

void ScoreElement::OnEnable() {
  if (!working && tmp < score) StartRoutine(UpdateText());
}

void ScoreElement::OnDestroy() { ScoreSystem::UnsubscribeScore(kHandler(this)); }

void ScoreElement::UpdateElement(int value) {
  score = value;
  if (value > 0) tmp = value - kLeadIn;
  Show();
  // A running count goes on towards the new target.
  if (!working) StartRoutine(UpdateText());
}

eng::Routine ScoreElement::UpdateText() {
  working = true;
  while (tmp < score) {
    co_await eng::WaitSeconds{kStep};
    ++tmp;
    Show();
  }
  working = false;
}

void ScoreElement::Show() {
  if (!_text) return;
  // Written in place: a number fits the text's small-string room, so counting allocates nothing.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, tmp).ptr;
  _text->text.assign(digits, end);
}

}  // namespace game
