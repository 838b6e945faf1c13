/*
 * Tests gamepad input at two levels. PadTracker is driven directly: it merges several pads into
 * one set of buttons and appends each change of that set to a list given by the caller. Input is
 * then driven by script lines inside an engine, to check what the game sees per frame: held and
 * pressed buttons, the number of pads, whether the pad or the keyboard was used last, and the menu
 * commands that both can give.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/pad_tracker.h"

namespace eng {
namespace {

using Changes = std::vector<PadTracker::Change>;

// Two pads plugged in are one: a button comes up only when no pad holds it, and a pad unplugged
// mid-press lets go of what only it held.
TEST(PadTracker, PadsMergeIntoOneAndAnUnpluggedPadLetsGo) {
  PadTracker pads;
  // The tracker adds to this list and does not empty it, so it is cleared before each step that is
  // checked on its own.
  Changes c;
  EXPECT_TRUE(pads.Connect(7));
  EXPECT_TRUE(pads.Connect(9));
  EXPECT_FALSE(pads.Connect(7)) << "the same pad announced twice";
  pads.Button(7, PadButton::A, true, c);
  pads.Button(9, PadButton::A, true, c);
  pads.Button(9, PadButton::X, true, c);
  // Three presses give two changes: pad 9's A adds nothing, since pad 7 already holds that button.
  EXPECT_EQ(c, (Changes{{PadButton::A, true}, {PadButton::X, true}}));
  c.clear();
  pads.Button(7, PadButton::A, false, c);
  EXPECT_TRUE(c.empty()) << "pad 9 still holds A";
  EXPECT_TRUE(pads.Disconnect(9, c));
  // Pad 7 let go of A earlier, so pad 9 was the last to hold it and both of its buttons come up
  // now.
  EXPECT_EQ(c, (Changes{{PadButton::A, false}, {PadButton::X, false}}));
  EXPECT_EQ(pads.count(), 1);
  c.clear();
  pads.Button(9, PadButton::B, true, c);
  EXPECT_TRUE(c.empty()) << "a pad that is gone sends nothing";
  EXPECT_FALSE(pads.Disconnect(9, c));
}

// The stick and the triggers are buttons from half way, until they fall back under 0.3, so a
// stick resting near the mark does not flicker.
TEST(PadTracker, AnalogueControlsPressAtHalfWayAndReleaseUnderAThird) {
  struct Step {
    PadTracker::Axis axis;
    float value;
    Changes expect;
  };
  using A = PadTracker::Axis;
  // The steps build on each other, all on one pad. 0.45 is too little to press and 0.5 is enough;
  // 0.35 is under the press mark but not under 0.3, so the button stays down. A swing straight to
  // -0.6 must release the right side before it presses the left, and a negative Y is up, as in
  // SDL.
  const Step steps[] = {
      {A::LeftX, 0.45f, {}},
      {A::LeftX, 0.5f, {{PadButton::StickRight, true}}},
      {A::LeftX, 0.35f, {}},
      {A::LeftX, -0.6f, {{PadButton::StickRight, false}, {PadButton::StickLeft, true}}},
      {A::LeftX, 0.0f, {{PadButton::StickLeft, false}}},
      {A::LeftY, -1.0f, {{PadButton::StickUp, true}}},
      {A::LeftY, 1.0f, {{PadButton::StickUp, false}, {PadButton::StickDown, true}}},
      {A::RightTrigger, 0.9f, {{PadButton::RightTrigger, true}}},
      {A::RightTrigger, 0.29f, {{PadButton::RightTrigger, false}}},
      {A::LeftTrigger, 0.7f, {{PadButton::LeftTrigger, true}}},
  };
  PadTracker pads;
  pads.Connect(1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    // A new list for each step, so the expected changes are that step's alone.
    Changes c;
    pads.Move(1, s.axis, s.value, c);
    EXPECT_EQ(c, s.expect);
  }
}

TEST(PadInput, ButtonsAreHeldAndPressedLikeKeysAndTheLastPadGoneLetsGo) {
  Engine engine{EngineConfig{}};
  Input::Settings settings;
  settings.log = &engine.log();
  Input& input = engine.AddSystem(std::make_unique<Input>(settings));
  input.Play(ParseInputScript("1 pad connect\n"
                              "2 pad down A\n"
                              "2 pad down A\n"  // twice down is once
                              "3 key down Space\n"
                              "4 pad down DPadLeft\n"
                              "5 pad disconnect\n",
                              "t"));
  struct Seen {
    int pads;
    bool held, pressed, unplugged, padInUse;
  };
  std::vector<Seen> seen;
  // seen[i] is the state after script frame i + 1. The loop runs one frame past the unplugging, to
  // show that the unplugged flag lasts for a single frame.
  for (int i = 0; i < 6; ++i) {
    engine.RunFrame(1.0f / 60.0f);
    seen.push_back({input.padCount(), input.GetButton(PadButton::A), input.GetButtonDown(PadButton::A),
                    input.padUnplugged(), input.padInUse()});
  }
  EXPECT_EQ(seen[0].pads, 1);
  EXPECT_FALSE(seen[0].padInUse) << "plugged in, not yet pressed";
  // The pad counts as in use from its first press, not from being plugged in.
  EXPECT_TRUE(seen[1].held && seen[1].pressed && seen[1].padInUse);
  EXPECT_TRUE(seen[2].held);
  EXPECT_FALSE(seen[2].pressed);
  EXPECT_FALSE(seen[2].padInUse) << "the keyboard was pressed last";
  // Any pad button takes over from the keyboard, not just A, which has been held since frame 2.
  EXPECT_TRUE(seen[3].padInUse);
  EXPECT_TRUE(seen[4].unplugged);
  EXPECT_EQ(seen[4].pads, 0);
  EXPECT_FALSE(seen[4].held) << "the last pad gone lets go of everything";
  EXPECT_FALSE(seen[5].unplugged);
  EXPECT_FALSE(seen[5].padInUse);
  // The UI's commands come from both.
  input.Play(ParseInputScript("7 pad connect\n7 pad down B\n8 key down Return\n", "t"));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(input.MenuPressed(MenuCommand::Cancel));
  EXPECT_FALSE(input.MenuPressed(MenuCommand::Confirm));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(input.MenuPressed(MenuCommand::Confirm));
  EXPECT_FALSE(input.MenuPressed(MenuCommand::Cancel));
}

}  // namespace
}  // namespace eng
