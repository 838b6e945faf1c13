/*
 * Turns platform, scripted and injected events into the key, pointer and pad state that the game
 * queries. Once per frame, in the "events" phase, ReadEvents clears the last frame's changes, then
 * takes the platform's events, the script's and the injected ones, in that order. Apply drops
 * events that change nothing, updates the state and adds the rest to the recording. The recording
 * is kept whole in memory and written out from time to time and on destruction.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_event_source.h"
#include "engine/platform/files.h"

namespace eng {

namespace {
// A recording reaches its file at least this often, so a crash loses little of it.
constexpr std::uint64_t kRecordFlushFrames = 600;

bool Contains(const std::vector<Key>& keys, Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
}  // namespace

// The platform is read only when the settings ask for it; ReadPlatformEvents can turn it on later.
// The reserves spare the lists from growing during play.
Input::Input(Settings settings) : settings_(settings) {
  if (settings_.readPlatformEvents) platform_ = std::make_unique<PlatformEventSource>(settings_.mouseAsFinger);
  held_.reserve(32);
  down_.reserve(32);
  up_.reserve(32);
  pointerEvents_.reserve(64);
  injected_.reserve(16);
}

// The last flush also writes to targets that get the recording only once. A destructor cannot
// return the error, so it goes to the log, if one was given.
Input::~Input() {
  std::string error;
  if (!FlushRecording(error, true) && settings_.log != nullptr) settings_.log->Error("input recording: " + error);
}

void Input::ReadPlatformEvents() {
  settings_.readPlatformEvents = true;
  if (!platform_) platform_ = std::make_unique<PlatformEventSource>(settings_.mouseAsFinger);
}

bool Input::GetKey(Key key) const { return Contains(held_, key); }
bool Input::GetKeyDown(Key key) const { return Contains(down_, key); }
bool Input::GetKeyUp(Key key) const { return Contains(up_, key); }

void Input::Play(std::vector<InputEvent> script) {
  // ReadEvents stops at the first event of a later frame, so the script must be in frame order.
  // The stable sort keeps the written order within a frame: a press and release both on frame 5
  // stay in that sequence.
  std::stable_sort(script.begin(), script.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  script_ = std::move(script);
  scriptCursor_ = 0;
}

void Input::StartRecording(std::string path) {
  recordPath_ = std::move(path);
  // The header counts as unwritten text, so even a recording without events produces a file.
  recording_ = "# ridgerun input recording: frame device event ...\n";
  recordedBytesWritten_ = 0;
}

// Drops what has not been written; a caller who wants it must flush first. The empty path is what
// marks recording as off.
void Input::StopRecording() {
  recordPath_.clear();
  recording_.clear();
  recordedBytesWritten_ = 0;
}

// Each write replaces the file with the whole recording; the byte count only tells whether
// anything is new. A failed write leaves the count alone, so the next flush tries again with
// everything.
bool Input::FlushRecording(std::string& error, bool last) {
  if (recordPath_.empty() || recording_.size() == recordedBytesWritten_) return true;
  // A pipe or device gets the recording once, whole: each write would reopen it from the start.
  if (!last && !platform::IsReplaceable(recordPath_)) return true;
  if (!platform::WriteUserFile(recordPath_, recording_, error)) return false;
  recordedBytesWritten_ = recording_.size();
  return true;
}

// Clears only what lasts one frame. Held keys and buttons carry over until their release.
void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  pointerEvents_.clear();
  padDown_.reset();
  padUp_.reset();
  padUnplugged_ = false;
}

// Asks for presses made this frame, so holding a direction does not repeat the command.
bool Input::MenuPressed(MenuCommand command) const {
  switch (command) {
    case MenuCommand::Up:
      return GetKeyDown(Key::Up) || GetButtonDown(PadButton::DPadUp) || GetButtonDown(PadButton::StickUp);
    case MenuCommand::Down:
      return GetKeyDown(Key::Down) || GetButtonDown(PadButton::DPadDown) || GetButtonDown(PadButton::StickDown);
    case MenuCommand::Left:
      return GetKeyDown(Key::Left) || GetButtonDown(PadButton::DPadLeft) || GetButtonDown(PadButton::StickLeft);
    case MenuCommand::Right:
      return GetKeyDown(Key::Right) || GetButtonDown(PadButton::DPadRight) || GetButtonDown(PadButton::StickRight);
    case MenuCommand::Confirm:
      return GetKeyDown(Key::Return) || GetButtonDown(PadButton::A);
    case MenuCommand::Cancel:
      return GetKeyDown(Key::Escape) || GetKeyDown(Key::AppBack) || GetButtonDown(PadButton::B);
  }
  return false;
}

void Input::JoinFrame(Engine& engine) {
  engine.JoinPhase("events", [this](Engine& e) { ReadEvents(e); });
}

void Input::ReadEvents(Engine& engine) {
  frame_ = engine.time().frameCount;
  BeginFrame();
  if (platform_) platform_->Poll(engine, *this);
  // Events of past frames count as due: a script started at frame 50 applies its frame 10 event at
  // once, while one for frame 60 waits.
  while (scriptCursor_ < script_.size() && script_[scriptCursor_].frame <= frame_) {
    Apply(engine, script_[scriptCursor_++]);
  }
  for (const InputEvent& e : injected_) Apply(engine, e);
  injected_.clear();
  if (!recordPath_.empty() && frame_ >= lastRecordFlushFrame_ + kRecordFlushFrames) {
    // Moved on before the write, so a failing file is tried and logged once per interval, not
    // every frame.
    lastRecordFlushFrame_ = frame_;
    std::string error;
    if (!FlushRecording(error)) engine.log().Error("input recording: " + error);
  }
}

// Relies on Apply to filter repeats, so a key is in `held_` at most once. A key pressed and
// released within one frame shows in both `down_` and `up_`, but is no longer held.
void Input::ApplyKey(const InputEvent& e) {
  if (e.action == InputAction::Down) {
    held_.push_back(e.key);
    down_.push_back(e.key);
    lastUsed_ = Source::Keyboard;
  } else {
    std::erase(held_, e.key);
    up_.push_back(e.key);
  }
}

// Returns whether the state changed; Apply records nothing on false. The pads share one set of
// held buttons, so a second pad pressing a button already held changes nothing.
bool Input::ApplyPad(const InputEvent& e) {
  switch (e.action) {
    case InputAction::Connect:
      ++padCount_;
      return true;
    case InputAction::Disconnect:
      if (padCount_ == 0) return false;
      --padCount_;
      padUnplugged_ = true;
      // The last pad gone: what it held is let go, in case its releases never came.
      if (padCount_ == 0) {
        // Reported as released before the held set is cleared, so code waiting for a button-up
        // still sees it.
        padUp_ |= padHeld_;
        padHeld_.reset();
      }
      return true;
    case InputAction::Down:
      if (GetButton(e.button)) return false;
      padHeld_.set(Bit(e.button));
      padDown_.set(Bit(e.button));
      lastUsed_ = Source::Pad;
      return true;
    case InputAction::Up:
      if (!GetButton(e.button)) return false;
      padHeld_.reset(Bit(e.button));
      padUp_.set(Bit(e.button));
      return true;
    default:
      return false;
  }
}

void Input::SetBackground(Engine& engine, bool inBackground) {
  // Set before the notice goes out, so a listener that asks gets the new state.
  inBackground_ = inBackground;
  engine.Notify(BackgroundChanged{inBackground});
}

void Input::Apply(Engine& engine, InputEvent e) {
  // Stamped with the frame it takes effect in: a script event for frame 3 applied on frame 10 is
  // recorded as 10.
  e.frame = frame_;
  // Only what changes the state is applied and recorded, so a replay sees the same changes.
  switch (e.device) {
    case InputDevice::Key:
      // SDL gives every key without a code the code 0: they cannot be told apart, nor written.
      if (e.key == Key::Unknown || (e.action == InputAction::Down) == GetKey(e.key)) return;
      ApplyKey(e);
      break;
    case InputDevice::Pointer:
      // Pointer events are not filtered: each is kept in arrival order for this frame and
      // recorded.
      pointerEvents_.push_back({e.pointer, e.action, e.position});
      if (e.action == InputAction::Down) lastUsed_ = Source::Pointer;
      break;
    case InputDevice::Pad:
      if (!ApplyPad(e)) return;
      break;
    case InputDevice::Window:
      if (e.action == InputAction::Quit) {
        engine.Quit(0);
      } else {
        bool background = e.action == InputAction::Background;
        // A repeated background or foreground event sends no second notice and is not recorded.
        if (background == inBackground_) return;
        SetBackground(engine, background);
      }
      break;
  }
  if (!recordPath_.empty()) {
    recording_ += FormatInputEvent(e);
    recording_ += '\n';
  }
}

}  // namespace eng
