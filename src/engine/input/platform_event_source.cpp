/*
 * Drains SDL's event queue on each Poll and passes what the game uses to Input::Apply as input
 * events. Pad buttons and axes first go through the PadTracker, which appends to padChanges_;
 * SendPadChanges then sends that list and empties it before the next event is read. Fingers are
 * mapped from SDL's pair of ids to small pointer numbers kept in fingers_. The constructor starts
 * the SDL subsystems, and the destructor closes the controllers before it quits them.
 */
#include "engine/input/platform_event_source.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

namespace {
InputEvent KeyEvent(InputAction action, SDL_Keycode code) {
  InputEvent e;
  e.device = InputDevice::Key;
  e.action = action;
  // Cast without a table, so the values of Key have to match SDL's key codes.
  e.key = static_cast<Key>(code);
  return e;
}

InputEvent PointerAt(int pointer, InputAction action, float x, float y) {
  InputEvent e;
  e.device = InputDevice::Pointer;
  e.action = action;
  e.pointer = pointer;
  e.position = {x, y};
  return e;
}

InputEvent PointerAt(int pointer, InputAction action, Vec2 at) { return PointerAt(pointer, action, at.x, at.y); }

// Connect and Disconnect name no button; the default A is only a filler for them.
InputEvent PadEvent(InputAction action, PadButton button = PadButton::A) {
  InputEvent e;
  e.device = InputDevice::Pad;
  e.action = action;
  e.button = button;
  return e;
}

// SDL's buttons from A to the d-pad come in our order; the rest (paddles, touchpads) are not used.
std::optional<PadButton> PadButtonOf(Uint8 sdlButton) {
  // The bound also turns away SDL's invalid button, -1, which reads as 255 in a Uint8.
  if (sdlButton > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
  return static_cast<PadButton>(sdlButton);
}

std::optional<PadTracker::Axis> PadAxisOf(Uint8 sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadTracker::Axis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadTracker::Axis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadTracker::Axis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadTracker::Axis::RightTrigger;
    // The right stick's axes end up here and are ignored.
    default: return std::nullopt;
  }
}

// The instance id stays with a pad while it is plugged in, whereas device indices shift as pads
// come and go, so the tracker is keyed by this id.
std::int32_t InstanceOf(SDL_GameController* pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)); }

InputEvent WindowEvent(InputAction action) {
  InputEvent e;
  e.device = InputDevice::Window;
  e.action = action;
  return e;
}
}  // namespace

PlatformEventSource::PlatformEventSource(bool mouseAsFinger) : mouseAsFinger_(mouseAsFinger) {
  // SDL counts the users of a subsystem, so the result is kept: the destructor quits only what was
  // started here.
  initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // A phone has no mouse: let clicks arrive as fingers, and drop the mouse events themselves.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, mouseAsFinger ? "1" : "0");
  fingers_.reserve(16);
  // Pads already plugged in arrive as added events at the first poll.
  padsInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  controllers_.reserve(4);
  // One event changes a button at most once, and a disconnect can release them all, so this room
  // is enough.
  padChanges_.reserve(kPadButtonCount);
}

PlatformEventSource::~PlatformEventSource() {
  // The controllers have to be closed while their subsystem is still running.
  for (void* pad : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (padsInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void PlatformEventSource::SendPadChanges(Engine& engine, Input& input) {
  for (const PadTracker::Change& c : padChanges_) {
    input.Apply(engine, PadEvent(c.down ? InputAction::Down : InputAction::Up, c.button));
  }
  padChanges_.clear();
}

void PlatformEventSource::OpenPad(Engine& engine, Input& input, int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) return;
  // The same pad can come from the scan in Poll and again from its added event. Connect refuses
  // the second one, so controllers_ keeps one entry per pad and Connect is sent once.
  if (!pads_.Connect(InstanceOf(pad))) {
    SDL_GameControllerClose(pad);  // SDL opens the same device again with a count of its own
    return;
  }
  controllers_.push_back(pad);
  input.Apply(engine, PadEvent(InputAction::Connect));
}

void PlatformEventSource::ClosePad(Engine& engine, Input& input, std::int32_t instance) {
  if (!pads_.Disconnect(instance, padChanges_)) return;
  // The releases go out before the Disconnect, so buttons that only this pad held are up by the
  // time it is reported gone.
  SendPadChanges(engine, input);
  input.Apply(engine, PadEvent(InputAction::Disconnect));
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    auto* pad = static_cast<SDL_GameController*>(controllers_[i]);
    if (InstanceOf(pad) != instance) continue;
    SDL_GameControllerClose(pad);
    controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
}

// Both ids have to match, since finger ids may repeat on another touch device. The result is -1
// for a finger that is not down.
int PlatformEventSource::PointerOf(std::int64_t touch, std::int64_t finger) const {
  for (const Finger& f : fingers_) {
    if (f.touch == touch && f.finger == finger) return f.pointer;
  }
  return -1;
}

// Takes the lowest free number, starting at 1 because 0 is the mouse: with pointers 1 and 3 down,
// a new finger gets 2.
int PlatformEventSource::AddFinger(std::int64_t touch, std::int64_t finger) {
  int pointer = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == pointer; })) {
    ++pointer;
  }
  fingers_.push_back({touch, finger, pointer});
  return pointer;
}

void PlatformEventSource::RemoveFinger(int pointer) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == pointer; });
}

void PlatformEventSource::Poll(Engine& engine, Input& input) {
  // Pads plugged in before this source (another run of the engine in the same process) sent
  // their added events to it; a pad also announced by an event is opened only once.
  if (padsInitialised_ && !scanned_) {
    scanned_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i)) OpenPad(engine, input, i);
    }
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        input.Apply(engine, WindowEvent(InputAction::Quit));
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        input.Apply(engine, WindowEvent(InputAction::Background));
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        input.Apply(engine, WindowEvent(InputAction::Foreground));
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Apply(engine, WindowEvent(InputAction::Background));
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.Apply(engine, WindowEvent(InputAction::Foreground));
        break;
      case SDL_KEYDOWN:
        // Key repeats are dropped, so holding a key gives a single Down.
        if (ev.key.repeat == 0) input.Apply(engine, KeyEvent(InputAction::Down, ev.key.keysym.sym));
        break;
      case SDL_KEYUP:
        input.Apply(engine, KeyEvent(InputAction::Up, ev.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches come again as fingers; only the left button is a pointer.
        if (mouseAsFinger_ || ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        input.Apply(engine, PointerAt(0, ev.type == SDL_MOUSEBUTTONDOWN ? InputAction::Down : InputAction::Up,
                                      static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (mouseAsFinger_ || ev.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Apply(engine, PointerAt(0, InputAction::Move, static_cast<float>(ev.motion.x),
                                      static_cast<float>(ev.motion.y)));
        break;
      case SDL_FINGERDOWN: {
        // A finger already tracked keeps its pointer, and a second Down for it is dropped.
        if (PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId) >= 0) break;
        int pointer = AddFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, unlike the mouse's window
        // coordinates, so they are converted first.
        input.Apply(engine, PointerAt(pointer, InputAction::Down, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      case SDL_FINGERMOTION: {
        int pointer = PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId);
        // A finger whose press was not recorded has no pointer, so its motion is dropped.
        if (pointer < 0) break;
        input.Apply(engine, PointerAt(pointer, InputAction::Move, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      case SDL_FINGERUP: {
        int pointer = PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId);
        if (pointer < 0) break;
        // The number is free again before the Up goes out; the local copy still names the pointer.
        RemoveFinger(pointer);
        input.Apply(engine, PointerAt(pointer, InputAction::Up, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, while in the removed, button and axis events below it is
        // the instance id.
        OpenPad(engine, input, ev.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(engine, input, ev.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto button = PadButtonOf(ev.cbutton.button)) {
          pads_.Button(ev.cbutton.which, *button, ev.type == SDL_CONTROLLERBUTTONDOWN, padChanges_);
          SendPadChanges(engine, input);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (auto axis = PadAxisOf(ev.caxis.axis)) {
          // SDL's axis values run from -32768 to 32767, so full left gives slightly less than -1;
          // the tracker only compares the value with its marks, so the excess does no harm.
          pads_.Move(ev.caxis.which, *axis, static_cast<float>(ev.caxis.value) / 32767.0f, padChanges_);
          SendPadChanges(engine, input);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace eng
