// The autoplayer's decisions on made-up views: flat ground at 1.0 under a hero running right.
#include <gtest/gtest.h>

#include <functional>

#include "game/bot/bot_brain.h"
#include "game/bot/bot_options.h"

namespace {

using game::BotBrain;
using game::BotIntent;
using game::BotView;
using State = game::Trap::TrapState;

// The base scene: nothing but ground and a finish 45 units ahead. A case changes only what it is
// about, so any other decision than running comes from that change.
BotView Flat() {
  BotView v;
  v.time = 10.0f;
  v.hero = {5.0f, 1.15f};
  v.grounded = true;
  v.finishX = 50.0f;
  v.groundAhead.fill(1.0f);
  return v;
}

// Ground ends this far ahead of the hero.
void GapFrom(BotView& v, float at) {
  // Probe i looks kProbeStep * (i + 1) ahead, so the first is one step in front of the hero, not
  // under him. A gap from 0 therefore clears every probe.
  for (int i = 0; i < BotView::kProbes; ++i) {
    if (BotView::kProbeStep * static_cast<float>(i + 1) >= at) v.groundAhead[static_cast<std::size_t>(i)] = BotView::kNoGround;
  }
}

// The beam spans heights 0.5 to 2.5, right across the hero at 1.15; the case of a beam above his
// head adds its own, with the lower end at 1.6.
void Beam(BotView& v, float x, State state) { v.beams.Add({x, 0.5f, 2.5f, state}); }

// Each row edits the flat view and gives the expected intent in the order forward, back, jump,
// fire.
TEST(BotBrain, DecidesFromWhatItSees) {
  struct Case {
    const char* name;
    std::function<void(BotView&)> scene;
    BotIntent expected;
  };
  const Case cases[] = {
      {"open ground: run", [](BotView&) {}, {true, false, false, false}},
      {"gap at the toes: jump", [](BotView& v) { GapFrom(v, 0.1f); }, {true, false, true, false}},
      {"gap further on: not yet", [](BotView& v) { GapFrom(v, 0.5f); }, {true, false, false, false}},
      {"a step down is walked", [](BotView& v) { v.groundAhead.fill(0.7f); }, {true, false, false, false}},
      {"a step up: jump", [](BotView& v) { v.groundAhead.fill(1.32f); }, {true, false, true, false}},
      {"a wall: jump", [](BotView& v) { v.wallAhead = 0.05f; }, {true, false, true, false}},
      {"in the air over a gap: keep going",
       [](BotView& v) {
         v.grounded = false;
         GapFrom(v, 0.0f);
         // On the ground a live beam this near makes him wait, as the case at 5.4 shows; in the
         // air over a gap he has to keep going.
         Beam(v, 5.5f, State::on);
       },
       {true, false, false, false}},
      {"falling onto a stone with a gap past it: let go",
       [](BotView& v) {
         v.grounded = false;
         // Only the sign of the vertical speed differs from the next case: falling he lets go so
         // as not to overshoot the stone, rising he still needs the distance.
         v.velocity = {1.8f, -2.0f};
         GapFrom(v, 0.2f);
       },
       {false, false, false, false}},
      {"rising over a stone: keep going",
       [](BotView& v) {
         v.grounded = false;
         v.velocity = {1.8f, 2.0f};
         GapFrom(v, 0.2f);
       },
       {true, false, false, false}},
      {"beam on ahead: wait", [](BotView& v) { Beam(v, 5.4f, State::on); }, {false, false, false, false}},
      {"beam getting ready ahead: wait", [](BotView& v) { Beam(v, 5.45f, State::getting_ready); },
       {false, false, false, false}},
      {"beam getting ready at the nose: run through", [](BotView& v) { Beam(v, 5.2f, State::getting_ready); },
       {true, false, false, false}},
      {"beam off: run", [](BotView& v) { Beam(v, 5.3f, State::off); }, {true, false, false, false}},
      {"beam on behind: run", [](BotView& v) { Beam(v, 4.7f, State::on); }, {true, false, false, false}},
      {"beam ending above the head: run",
       [](BotView& v) { v.beams.Add({5.3f, 1.6f, 2.5f, State::on}); }, {true, false, false, false}},
      {"gap with a live beam over the landing: wait at the edge",
       [](BotView& v) {
         GapFrom(v, 0.1f);
         // The same gap without a beam is jumped at once. The beam 0.9 ahead stands where he would
         // land, so he neither jumps nor walks on.
         Beam(v, 5.9f, State::on);
       },
       {false, false, false, false}},
      {"enemy far ahead: fire on the run", [](BotView& v) { v.enemies.Add({{7.0f, 1.2f}, {}}); },
       {true, false, false, true}},
      {"enemy close ahead: stand and fire", [](BotView& v) { v.enemies.Add({{5.8f, 1.2f}, {}}); },
       {false, false, false, true}},
      {"enemy close ahead up on a bank: fire and run on", [](BotView& v) { v.enemies.Add({{5.8f, 1.5f}, {}}); },
       {true, false, false, true}},
      {"enemy behind: ignore", [](BotView& v) { v.enemies.Add({{4.0f, 1.2f}, {}}); }, {true, false, false, false}},
      {"enemy on a ledge far above: ignore", [](BotView& v) { v.enemies.Add({{6.0f, 2.4f}, {}}); },
       {true, false, false, false}},
      {"star just above the path: jump for it", [](BotView& v) { v.pickups.Add({{5.2f, 1.6f}, {}}); },
       {true, false, true, false}},
      {"star above a gap's far side: no jump",
       [](BotView& v) {
         // The star is the one jumped for in the case before, so it is the gap from 0.5 on that
         // holds the jump back.
         v.pickups.Add({{5.2f, 1.6f}, {}});
         GapFrom(v, 0.5f);
       },
       {true, false, false, false}},
      {"a shot coming at the hero: jump it", [](BotView& v) { v.shots.Add({{5.3f, 1.15f}, {-2.0f, 0.0f}}); },
       {true, false, true, false}},
      {"the finish behind: run back to it", [](BotView& v) { v.finishX = 1.0f; }, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotView view = Flat();
    c.scene(view);
    // The brain remembers earlier views, which the stuck test below relies on, so each case gets a
    // new one.
    BotBrain brain;
    const BotIntent got = brain.Decide(view);
    EXPECT_EQ(got.forward, c.expected.forward);
    EXPECT_EQ(got.back, c.expected.back);
    EXPECT_EQ(got.jump, c.expected.jump);
    EXPECT_EQ(got.fire, c.expected.fire);
  }
}

TEST(BotBrain, JumpsWhenPressingOnGoesNowhere) {
  BotBrain brain;
  BotView view = Flat();
  bool jumped = false;
  // Time moves on while the hero's x stays at 5, which is how the brain can tell that he is stuck.
  // The jump has to come within 40 frames, about two thirds of a second.
  for (int frame = 0; frame < 40 && !jumped; ++frame) {
    view.time = 10.0f + static_cast<float>(frame) / 60.0f;
    jumped = brain.Decide(view).jump;
  }
  EXPECT_TRUE(jumped);
  // Moving freely, it never jumps on open ground.
  BotBrain moving;
  BotView free = Flat();
  for (int frame = 0; frame < 120; ++frame) {
    free.time = 10.0f + static_cast<float>(frame) / 60.0f;
    // At 2.1 units a second he moves 0.035 a frame, 4.2 over the whole loop, and so stays far
    // short of the finish at 50.
    free.hero.x += 2.1f / 60.0f;
    EXPECT_FALSE(moving.Decide(free).jump) << frame;
  }
}

TEST(BotOptions, TakesItsOwnAndLeavesTheRest) {
  std::vector<std::string> args{"--headless", "--bot", "--difficulty", "hard", "--scene", "level_01"};
  game::BotOptions options;
  std::string error;
  ASSERT_TRUE(game::TakeBotOptions(args, options, error)) << error;
  EXPECT_TRUE(options.bot);
  EXPECT_EQ(options.difficulty, game::DifficultyLevelsController::DifficultyLevels::hard);
  // The bot's three arguments are taken out of the list itself; the others keep their order for
  // whoever parses them next.
  EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--scene", "level_01"}));

  // The three ways to be refused: a difficulty with no value, an unknown value, and a difficulty
  // without the bot.
  const std::vector<std::vector<std::string>> bad{{"--bot", "--difficulty"}, {"--bot", "--difficulty", "insane"},
                                                  {"--difficulty", "easy"}};
  // Copied on purpose: the call edits the list it is given, and the table is const.
  for (std::vector<std::string> b : bad) {
    game::BotOptions o;
    EXPECT_FALSE(game::TakeBotOptions(b, o, error)) << b.back();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
