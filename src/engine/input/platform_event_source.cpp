#include "engine/input/platform_event_source.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {

namespace {
InputEvent KeyEvent(InputAction action, SDL_Keycode code) {
  InputEvent e;
  e.device = InputDevice::Key;
  e.action = action;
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

InputEvent WindowEvent(InputAction action) {
  InputEvent e;
  e.device = InputDevice::Window;
  e.action = action;
  return e;
}
}  // namespace

PlatformEventSource::PlatformEventSource(bool mouseAsFinger) : mouseAsFinger_(mouseAsFinger) {
  initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  // A phone has no mouse: let clicks arrive as fingers, and drop the mouse events themselves.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, mouseAsFinger ? "1" : "0");
  fingers_.reserve(16);
}

PlatformEventSource::~PlatformEventSource() {
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int PlatformEventSource::PointerOf(std::int64_t touch, std::int64_t finger) const {
  for (const Finger& f : fingers_) {
    if (f.touch == touch && f.finger == finger) return f.pointer;
  }
  return -1;
}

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
        if (PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId) >= 0) break;
        int pointer = AddFinger(ev.tfinger.touchId, ev.tfinger.fingerId);
        input.Apply(engine, PointerAt(pointer, InputAction::Down, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      case SDL_FINGERMOTION: {
        int pointer = PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId);
        if (pointer < 0) break;
        input.Apply(engine, PointerAt(pointer, InputAction::Move, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      case SDL_FINGERUP: {
        int pointer = PointerOf(ev.tfinger.touchId, ev.tfinger.fingerId);
        if (pointer < 0) break;
        RemoveFinger(pointer);
        input.Apply(engine, PointerAt(pointer, InputAction::Up, input.TouchToView(ev.tfinger.x, ev.tfinger.y)));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace eng
