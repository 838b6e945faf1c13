#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event.h"

namespace game {

// The number the won screen counts to for `total` of a level's `total_in_scene` points: the
// smallest whole percentage not below the share (full marks where the level holds none).
int ResultCount(int total, int total_in_scene);

// The level-won screen: counts the share of the level's score up to a percentage, one step every
// `rate` seconds, and lights a brass, a silver and a gold star as the count passes 34, 67 and 100.
class WinCanvasController : public eng::Component {
 public:
  using CountScoreHandler = Handler<>;
  using OpenScoreHandler = Handler<>;

  static void SubscribeCountScore(const CountScoreHandler& h) { _countScoreHandler.Subscribe(h); }
  static void UnsubscribeCountScore(const CountScoreHandler& h) { _countScoreHandler.Unsubscribe(h); }
  static void SubscribeOpenScore(const OpenScoreHandler& h) { _openScoreHandler.Subscribe(h); }
  static void UnsubscribeOpenScore(const OpenScoreHandler& h) { _openScoreHandler.Unsubscribe(h); }

  eng::Ref<eng::Text> _text;
  int total = 0;
  int total_in_scene = 0;
  float rate = 0.02f;
  eng::Color color_on{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Ref<eng::Image> _star_brass;
  eng::Ref<eng::Image> _star_silver;
  eng::Ref<eng::Image> _star_gold;
  bool brass = false;
  bool silver = false;
  bool gold = false;

  void OnEnable() override;

  eng::Routine DoScoreStat();

 private:
  // A step of the count; a star lit.
  static inline Event<WinCanvasController> _countScoreHandler;
  static inline Event<WinCanvasController> _openScoreHandler;

  void Step(int final_value);
  void LightStar(eng::Ref<eng::Image>& image, bool& flag);
  void ShowCount(int final_value);
};

}  // namespace game
