#include "game/score/win_canvas_controller.h"

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/score/score_system.h"

namespace game {

namespace {
constexpr int kBrassMark = 34;
constexpr int kSilverMark = 67;
constexpr int kGoldMark = 100;
}  // namespace

// Worked out in whole numbers: the share in floats rounds up past exact marks (450 of level_04's
// 750 points counted to 61).
int ResultCount(int total, int total_in_scene) {
  if (total_in_scene == 0) return kGoldMark;
  if (total_in_scene > 0) {
    if (total <= 0) return 0;
    const std::int64_t share = std::int64_t{total} * kGoldMark;
    return static_cast<int>((share + total_in_scene - 1) / total_in_scene);
  }
  // Rates below zero in the settings: the share as it comes.
  const float percent = static_cast<float>(total) / static_cast<float>(total_in_scene) * 100.0f;
  int end = 0;
  while (percent > static_cast<float>(end)) ++end;
  return end;
}

void WinCanvasController::OnEnable() { StartRoutine(DoScoreStat()); }

eng::Routine WinCanvasController::DoScoreStat() {
  total = ScoreSystem::Instance->score;
  total_in_scene = ScoreSystem::Instance->score_in_scene;

  // A level that holds no points cannot be missed: it rates full marks in one step, so the
  // division below never meets a zero.
  if (total_in_scene == 0) {
    co_await eng::WaitSeconds{rate};
    _countScoreHandler.Raise();
    LightStar(_star_brass, brass);
    LightStar(_star_silver, silver);
    LightStar(_star_gold, gold);
    ShowCount(kGoldMark);
    co_return;
  }

  const int end = ResultCount(total, total_in_scene);
  for (int final_value = 1; final_value <= end; ++final_value) {
    co_await eng::WaitSeconds{rate};
    Step(final_value);
  }
}

void WinCanvasController::Step(int final_value) {
  _countScoreHandler.Raise();
  // At most one star lights in a step.
  if (final_value >= kBrassMark) {
    if (!brass) {
      LightStar(_star_brass, brass);
    } else if (final_value >= kSilverMark && !silver) {
      LightStar(_star_silver, silver);
    } else if (final_value >= kGoldMark && !gold) {
      LightStar(_star_gold, gold);
    }
  }
  ShowCount(final_value);
}

void WinCanvasController::LightStar(eng::Ref<eng::Image>& image, bool& flag) {
  if (image) image->color = color_on;
  flag = true;
  if (image) {
    if (auto* sparkle = image->gameObject().GetComponentInChildren<eng::ParticleSystem>()) sparkle->Play();
  }
  _openScoreHandler.Raise();
}

void WinCanvasController::ShowCount(int final_value) {
  if (_text) _text->text = std::to_string(final_value) + " / 100 %";
}

}  // namespace game
