#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/menu_command.h"
#include "engine/input/pad_button.h"

namespace eng {

class Logger;
class PlatformEventSource;

// The input of a frame, read in phase 1: the keyboard (keys by key code), the gamepads (as one
// pad), the pointer and touch events of this frame for the UI, and the window's quit and
// background requests. Events come from SDL (windowed), from a played input script, or from
// Inject; all of them can be recorded.
class Input : public Subsystem {
 public:
  // Which kind of control the player pressed last.
  enum class Source : std::uint8_t { None, Keyboard, Pointer, Pad };
  struct Settings {
    bool readPlatformEvents = false;  // false when headless: only scripts and injected events
    bool mouseAsFinger = false;       // phone mode: mouse clicks arrive as fingers
    Logger* log = nullptr;            // where a recording that cannot be written is reported
  };

  explicit Input(Settings settings);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void JoinFrame(Engine& engine);
  // The "events" phase.
  void ReadEvents(Engine& engine);
  // Starts reading SDL's events in a run made without them: a headless test that drives SDL's own
  // devices (a virtual gamepad) through the same path as a windowed run.
  void ReadPlatformEvents();

  // Held in this frame.
  bool GetKey(Key key) const;
  // Went down / up in this frame.
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  // Every key that went down in this frame, in arrival order.
  std::span<const Key> keysDown() const { return down_; }

  // Gamepad buttons, held / went down / went up in this frame, over every pad plugged in.
  bool GetButton(PadButton button) const { return padHeld_.test(Bit(button)); }
  bool GetButtonDown(PadButton button) const { return padDown_.test(Bit(button)); }
  bool GetButtonUp(PadButton button) const { return padUp_.test(Bit(button)); }
  // Any button (the stick's directions among them) went down in this frame.
  bool anyButtonDown() const { return padDown_.any(); }
  int padCount() const { return padCount_; }
  // A pad was unplugged in this frame.
  bool padUnplugged() const { return padUnplugged_; }
  Source lastUsed() const { return lastUsed_; }
  // A pad is plugged in and was the last thing pressed.
  bool padInUse() const { return padCount_ > 0 && lastUsed_ == Source::Pad; }

  // A menu command given in this frame, by the keyboard or a pad.
  bool MenuPressed(MenuCommand command) const;

  // This frame's pointer events in arrival order; valid until the next frame's phase 1.
  std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }

  // Focus lost or the app sent to the background (phones), until it comes back.
  bool inBackground() const { return inBackground_; }
  // Each change is told as a BackgroundChanged notice, from the "events" phase.

  // Touch positions arrive normalised (0..1 of the window); the mapper turns them into view
  // points, letterbox bars included. Without one they are scaled to this logical view size.
  // Mouse positions pass as SDL gives them, in logical units once the renderer has a logical size.
  using TouchMapper = std::function<Vec2(float normalizedX, float normalizedY)>;
  void SetTouchMapper(TouchMapper mapper) { touchMapper_ = std::move(mapper); }
  void SetLogicalSize(Vec2 size) { logicalSize_ = size; }
  Vec2 TouchToView(float normalizedX, float normalizedY) const {
    return touchMapper_ ? touchMapper_(normalizedX, normalizedY)
                        : Vec2{normalizedX * logicalSize_.x, normalizedY * logicalSize_.y};
  }

  // Plays these events (sorted by frame) in their frames, alongside live input.
  void Play(std::vector<InputEvent> script);
  bool playing() const { return scriptCursor_ < script_.size(); }
  // Applies an event in the next phase 1 (its frame field is ignored).
  void Inject(InputEvent event) { injected_.push_back(event); }

  // Records every applied event, in the script format, to `path`; written out at intervals and
  // when the input goes away.
  void StartRecording(std::string path);
  void StopRecording();
  const std::string& recording() const { return recording_; }
  // False with the reason when the file cannot be written. Only the `last` write reaches a pipe
  // or a device named for the recording.
  bool FlushRecording(std::string& error, bool last = false);

 private:
  friend class PlatformEventSource;
  void Apply(Engine& engine, InputEvent event);
  void ApplyKey(const InputEvent& e);
  bool ApplyPad(const InputEvent& e);
  static std::size_t Bit(PadButton button) { return static_cast<std::size_t>(button); }
  void SetBackground(Engine& engine, bool inBackground);
  void BeginFrame();

  Settings settings_;
  std::unique_ptr<PlatformEventSource> platform_;
  std::vector<Key> held_;
  std::vector<Key> down_;
  std::vector<Key> up_;
  std::vector<PointerEvent> pointerEvents_;
  std::bitset<kPadButtonCount> padHeld_;
  std::bitset<kPadButtonCount> padDown_;
  std::bitset<kPadButtonCount> padUp_;
  int padCount_ = 0;
  bool padUnplugged_ = false;
  Source lastUsed_ = Source::None;
  std::vector<InputEvent> script_;
  std::size_t scriptCursor_ = 0;
  std::vector<InputEvent> injected_;
  Vec2 logicalSize_{1280.0f, 720.0f};
  TouchMapper touchMapper_;
  bool inBackground_ = false;
  std::uint64_t frame_ = 0;

  std::string recordPath_;
  std::string recording_;
  std::size_t recordedBytesWritten_ = 0;
  std::uint64_t lastRecordFlushFrame_ = 0;
};

}  // namespace eng
