/*
 * Runs the Input system inside a real Engine, one RunFrame at a time, and checks what the game can
 * read after each frame. Events arrive by three routes: a script given to Play, single events
 * given to Inject, and SDL's own queue, which is used by the PlatformInput tests. Scripted and
 * injected events can be recorded to a file, and a replay of that file must show the same frames.
 * Presses and pointer events last for one frame, so the tests look at the state between two
 * RunFrame calls.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/core/startup_error.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "support/temp_dir.h"
#include "engine/input/input_setup.h"

namespace eng {
namespace {

// One frame at 60 per second. Scripts are timed by frame number, so the length of the step does
// not decide when an event arrives.
constexpr float kStep = 1.0f / 60.0f;

// What the game and the UI can see of one frame's input.
struct FrameView {
  // Held and pressed are separate because a key that goes down and up within one frame is pressed
  // without being held.
  std::vector<Key> held;
  std::vector<Key> pressed;
  std::vector<PointerEvent> pointers;
  bool background = false;
  // Lets whole runs be compared as vectors of frames, which the recording test relies on.
  friend bool operator==(const FrameView&, const FrameView&) = default;
};

// Asks about these five keys only, in this order, so expected lists must follow it: Space comes
// before Right whichever went down first. A script that uses another key needs it added here, or
// the key goes unnoticed.
FrameView Look(const Input& input) {
  FrameView v;
  for (Key k : {Key::Space, Key::Left, Key::Right, Key::LeftCtrl, Key::A}) {
    if (input.GetKey(k)) v.held.push_back(k);
    if (input.GetKeyDown(k)) v.pressed.push_back(k);
  }
  // Copied, because the input's own list is replaced from frame to frame while the view is kept
  // for later comparison.
  v.pointers.assign(input.pointerEvents().begin(), input.pointerEvents().end());
  v.background = input.inBackground();
  return v;
}

// An engine with one Input system. The engine owns the input and the pointer only refers to it, so
// both end with the Rig; a recording relies on that, being written at that moment.
struct Rig {
  explicit Rig(bool platformEvents = false) {
    Input::Settings s;
    // Off unless a test asks for it, so that scripted tests do not pick up whatever is in SDL's
    // queue.
    s.readPlatformEvents = platformEvents;
    s.log = &engine.log();
    input = &engine.AddSystem(std::make_unique<Input>(s));
  }
  Engine engine{EngineConfig{}};
  Input* input = nullptr;
};

TEST(Input, HeldKeysLastAcrossFramesAndPressesOnlyTheirFrame) {
  Rig rig;
  rig.input->Play(ParseInputScript("2 key down Space\n"
                                   "2 key down Right\n"
                                   "4 key up Space\n"
                                   "5 key down A\n"
                                   "5 key up A\n",
                                   "t"));
  std::vector<FrameView> seen;
  // Script frames count from 1 and the list from 0, so seen[i] is frame i + 1: the release in
  // frame 4 shows in seen[3].
  for (int i = 0; i < 6; ++i) {
    rig.engine.RunFrame(kStep);
    seen.push_back(Look(*rig.input));
  }
  EXPECT_TRUE(seen[0].held.empty());
  EXPECT_EQ(seen[1].held, (std::vector<Key>{Key::Space, Key::Right}));
  EXPECT_EQ(seen[1].pressed, (std::vector<Key>{Key::Space, Key::Right}));
  EXPECT_EQ(seen[2].held, (std::vector<Key>{Key::Space, Key::Right}));
  EXPECT_TRUE(seen[2].pressed.empty());
  EXPECT_EQ(seen[3].held, (std::vector<Key>{Key::Right}));
  // Down and up within one frame: pressed in it, not held after it.
  EXPECT_EQ(seen[4].pressed, (std::vector<Key>{Key::A}));
  EXPECT_EQ(seen[4].held, (std::vector<Key>{Key::Right}));
  EXPECT_TRUE(seen[5].pressed.empty());
}

TEST(Input, PointerEventsLiveForTheirFrameOnly) {
  Rig rig;
  // Two events in frame 1 must both be kept, in order; the move does not replace the press. Frame
  // 3 has no events and so must show an empty list.
  rig.input->Play(ParseInputScript("1 pointer 1 down 10 20\n1 pointer 1 move 11 21\n2 pointer 1 up 11 21\n", "t"));
  rig.engine.RunFrame(kStep);
  ASSERT_EQ(rig.input->pointerEvents().size(), 2u);
  EXPECT_EQ(rig.input->pointerEvents()[0], (PointerEvent{1, InputAction::Down, {10.0f, 20.0f}}));
  EXPECT_EQ(rig.input->pointerEvents()[1].action, InputAction::Move);
  rig.engine.RunFrame(kStep);
  ASSERT_EQ(rig.input->pointerEvents().size(), 1u);
  EXPECT_EQ(rig.input->pointerEvents()[0].action, InputAction::Up);
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.input->pointerEvents().empty());
}

TEST(Input, WindowEventsQuitAndReportTheBackground) {
  Rig rig;
  std::vector<bool> heard;
  // Collects each notice, so a change reported twice would show up as an extra entry even though
  // the final state is right.
  rig.engine.Listen<eng::BackgroundChanged>([&](eng::BackgroundChanged& n) { heard.push_back(n.inBackground); });
  rig.input->Play(ParseInputScript("1 window background\n1 window background\n2 window foreground\n3 window quit\n", "t"));
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.input->inBackground());
  rig.engine.RunFrame(kStep);
  EXPECT_FALSE(rig.input->inBackground());
  EXPECT_FALSE(rig.engine.quitRequested());
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.engine.quitRequested());
  // Quitting through the window is a normal end, so the exit status stays 0.
  EXPECT_EQ(rig.engine.exitStatus(), 0);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));  // a repeated background is no change
}

TEST(Input, ARecordingPlaysBackToTheSameFrames) {
  testing_support::TempDir dir;
  const std::string path = dir.File("record.txt");
  const std::string script =
      "1 key down Right\n"
      "3 pointer 0 down 100.25 200\n"
      "3 key down Space\n"
      "4 key down Space\n"  // already held: no change, not recorded
      "5 key up Space\n"
      "5 pointer 0 move 0.1 0.3333333\n"
      "6 window background\n"
      "7 window foreground\n"
      "8 pointer 0 up 1 2\n"
      "9 key up Right\n";
  std::vector<FrameView> live;
  {
    // The inner scope ends the Rig, and with it the recording, before the file is read below.
    Rig rig;
    rig.input->Play(ParseInputScript(script, "t"));
    rig.input->StartRecording(path);
    // Injected events (the way tests and tools feed input) are recorded too.
    rig.engine.RunFrame(kStep);
    // The event carries frame 0, which the parser would refuse in a file. The recording therefore
    // has to hold the frame in which the event took effect, here frame 2, as frame 1 has already
    // run.
    rig.input->Inject({0, InputDevice::Key, InputAction::Down, Key::LeftCtrl});
    for (int i = 0; i < 9; ++i) {
      rig.engine.RunFrame(kStep);
      live.push_back(Look(*rig.input));
      // Round 6 of the loop has just run frame 8, so the release lands in frame 9. This puts one
      // injected event at each end of the run, mixed with scripted ones.
      if (i == 6) rig.input->Inject({0, InputDevice::Key, InputAction::Up, Key::LeftCtrl});
    }
  }  // the recording is written when the input goes away
  std::vector<InputEvent> recorded = LoadInputScript(path);
  // Ten script lines less the repeated Space press make 9; the two injected LeftCtrl events bring
  // it to 11.
  EXPECT_EQ(recorded.size(), 11u);

  Rig replay;
  replay.input->Play(recorded);
  // Frame 1 is run without a look, as in the live run, so that both lists start at frame 2.
  replay.engine.RunFrame(kStep);
  std::vector<FrameView> played;
  for (int i = 0; i < 9; ++i) {
    replay.engine.RunFrame(kStep);
    played.push_back(Look(*replay.input));
  }
  EXPECT_EQ(played, live);
  // Entry 1 is frame 3, where the pointer went down. Checking a known value shows that the two
  // runs do not match merely by both being empty.
  EXPECT_EQ(played[1].pointers[0].position.x, 100.25f);
}

// SDL gives every key without a key code the code 0: such keys cannot be told apart, so they are
// no key at all, and a recording must still read back.
TEST(Input, AKeyWithoutACodeIsNoKeyAndLeavesTheRecordingReadable) {
  testing_support::TempDir dir;
  const std::string path = dir.File("record.txt");
  {
    Rig rig;
    rig.input->StartRecording(path);
    // Sent ahead of a proper key, so the test also shows that the ignored event does not hold up
    // the one after it.
    rig.input->Inject({0, InputDevice::Key, InputAction::Down, Key::Unknown});
    rig.input->Inject({0, InputDevice::Key, InputAction::Down, Key::Space});
    rig.engine.RunFrame(kStep);
    EXPECT_FALSE(rig.input->GetKey(Key::Unknown));
    EXPECT_FALSE(rig.input->GetKeyDown(Key::Unknown));
    EXPECT_TRUE(rig.input->GetKeyDown(Key::Space));
  }
  std::vector<InputEvent> recorded = LoadInputScript(path);
  // Only Space is in the file. Reading it back without an exception is half of the test.
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].key, Key::Space);
}

TEST(Input, AnUnwritableRecordingIsReported) {
  Rig rig;
  rig.input->StartRecording("/nonexistent-folder/rec.txt");
  std::string error;
  // Failure comes back as false with a text, not as an exception; the text must name the path so
  // the user can tell which file it was.
  EXPECT_FALSE(rig.input->FlushRecording(error));
  EXPECT_NE(error.find("/nonexistent-folder/rec.txt"), std::string::npos) << error;
}

TEST(Input, ABadScriptStopsTheRunAtStartUpNamingFileAndLine) {
  testing_support::TempDir dir;
  dir.Write("bad.txt", "# ok\n10 key down Space\n12 key dwn Space\n");
  const std::string path = dir.File("bad.txt");
  // A bare engine and not a Rig, which would already have an Input of its own.
  Engine engine{EngineConfig{}};
  InputSetup setup;
  setup.script = path;
  try {
    InstallInput(engine, setup);
    ADD_FAILURE() << "accepted";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find(path + ":3: unknown action 'dwn'"), std::string::npos) << e.what();
  }
}

// Live events, pushed into SDL's queue the way the platform would deliver them.
class PlatformInput : public ::testing::Test {
 protected:
  // SDL has one queue for the whole process, so events left by an earlier test would otherwise
  // show up in this one's first frame.
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  // SDL copies the event into its queue, so a local one is enough. The result is 1 when it was
  // queued, 0 when a filter dropped it and negative on an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    Push(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse, whose
  // positions are in whole units.
  static void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void Mouse(Uint32 type, Uint32 which, Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and motion and button events lay out their fields differently, so the
    // part to fill depends on the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
};

TEST_F(PlatformInput, KeysByKeyCodeWithRepeatsIgnored) {
  Rig rig(true);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_LCTRL);
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.input->GetKeyDown(eng::Key::Space));
  EXPECT_TRUE(rig.input->GetKey(eng::Key::LeftCtrl));
  // SDL marks the presses it generates for a key kept down with a nonzero repeat. Such an event
  // must not count as a new press, yet the key stays held.
  Key(SDL_KEYDOWN, SDLK_SPACE, 1);
  rig.engine.RunFrame(kStep);
  EXPECT_FALSE(rig.input->GetKeyDown(eng::Key::Space));
  EXPECT_TRUE(rig.input->GetKey(eng::Key::Space));
  Key(SDL_KEYUP, SDLK_SPACE);
  rig.engine.RunFrame(kStep);
  EXPECT_FALSE(rig.input->GetKey(eng::Key::Space));
  EXPECT_TRUE(rig.input->GetKeyUp(eng::Key::Space));
}

TEST_F(PlatformInput, MouseIsPointerZeroAndEachFingerItsOwnPointer) {
  Rig rig(true);
  // Finger fractions are scaled by this size: (0.25, 1.0) becomes (250, 500). The mouse position
  // (30, 40) comes through unchanged.
  rig.input->SetLogicalSize({1000.0f, 500.0f});
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 30, 40);
  Finger(SDL_FINGERDOWN, 7, 100, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 7, 200, 0.25f, 1.0f);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1, 1);  // the touch again, as a mouse: dropped
  Finger(SDL_FINGERUP, 7, 100, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 7, 300, 0.0f, 0.0f);  // takes the free id 1 again
  Finger(SDL_FINGERMOTION, 7, 999, 0.1f, 0.1f);  // a finger never seen going down: dropped
  rig.engine.RunFrame(kStep);
  // Finger 100 gets id 1 and finger 200 id 2. Lifting 100 frees id 1, and finger 300 takes it, as
  // the lowest free one, within the same frame. Seven events were pushed and two dropped, which
  // leaves these five in the order they came.
  const std::vector<PointerEvent> want = {
      {0, InputAction::Down, {30.0f, 40.0f}}, {1, InputAction::Down, {500.0f, 250.0f}},
      {2, InputAction::Down, {250.0f, 500.0f}}, {1, InputAction::Up, {500.0f, 250.0f}},
      {1, InputAction::Down, {0.0f, 0.0f}},
  };
  EXPECT_EQ(std::vector<PointerEvent>(rig.input->pointerEvents().begin(), rig.input->pointerEvents().end()), want);
}

TEST_F(PlatformInput, FingersGoThroughTheTouchMapperWhenThereIsOne) {
  Rig rig(true);
  // A 20:9 window around a 16:9 view: bars of 160 px either side of 1280 px.
  rig.input->SetTouchMapper([](float nx, float ny) { return eng::Vec2{nx * 1600.0f - 160.0f, ny * 720.0f}; });
  Finger(SDL_FINGERDOWN, 7, 100, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 7, 100, 0.1f, 0.25f);
  rig.engine.RunFrame(kStep);
  const std::vector<PointerEvent> want = {{1, InputAction::Down, {640.0f, 360.0f}},
                                          {1, InputAction::Move, {0.0f, 180.0f}}};
  EXPECT_EQ(std::vector<PointerEvent>(rig.input->pointerEvents().begin(), rig.input->pointerEvents().end()), want);
}

TEST_F(PlatformInput, QuitAndFocusLoss) {
  Rig rig(true);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.input->inBackground());
  // The same event is pushed again with another type. Losing the focus and returning to the
  // foreground are different kinds of SDL event, yet both have to drive the one background state.
  e.type = SDL_APP_DIDENTERFOREGROUND;
  Push(e);
  rig.engine.RunFrame(kStep);
  EXPECT_FALSE(rig.input->inBackground());
  e.type = SDL_QUIT;
  Push(e);
  rig.engine.RunFrame(kStep);
  EXPECT_TRUE(rig.engine.quitRequested());
}

}  // namespace
}  // namespace eng
