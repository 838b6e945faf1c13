#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/input/input_event.h"
#include "engine/platform/window_insets.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/safe_area.h"

struct SDL_Renderer;

namespace eng {

class DirectUiDrawing;
class FontLibrary;
class GlyphCache;
class GameObject;
class Input;
class UiPainter;
enum class PointerEventType : std::uint8_t;

// The UI: enabled canvases in drawing order, pointer and touch events routed to their buttons and
// triggers (in phase 1, so flags are set before the frame's updates), keyboard navigation of
// menus, and the drawing of every canvas over the world.
class UiSystem : public Subsystem {
 public:
  struct Settings {
    bool touchScreen = false;  // a phone, --touch or --phone: on-screen controls are shown
    SafeArea safeArea;
    Vec2 viewSize = kUiViewSize;  // the logical view, in view pixels
  };

  explicit UiSystem(Settings settings);
  ~UiSystem() override;

  void JoinFrame(Engine& engine);
  // Opens the project's font, so a damaged one is refused at start instead of leaving every text
  // blank; throws ContentError naming project.json's ui.font and the file.
  void OpenFont(Engine& engine);
  // The "events" phase.
  void ReadEvents(Engine& engine);

  bool touchScreen() const { return settings_.touchScreen; }
  // What the on-screen controls keep clear of.
  const SafeArea& safeArea() const { return settings_.safeArea; }
  Vec2 viewSize() const { return settings_.viewSize; }
  void SetSafeArea(const SafeArea& area) { settings_.safeArea = area; }
  // The platform's insets, asked at the start of every frame and turned into the safe area in view
  // pixels (letterbox bars count as clear).
  void SetInsetsSource(platform::WindowInsetsSource source) { insetsSource_ = std::move(source); }

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled canvases, the lowest first.
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  // One pointer event: enter and exit as the pointer moves over handlers, down, up, and a click
  // when it goes up over the handler it went down on. Fingers end with their up event.
  void HandlePointer(const PointerEvent& event);
  // Arrows (or a pad's d-pad and stick) move the selection between the buttons of the topmost
  // canvas that has any, Return (A) clicks the selected one, Escape (a phone's Back, B) runs the
  // topmost canvas's onCancel.
  void HandleKeys(const Input& input);
  // The topmost element under a point that handles pointer events, or null (nothing there, or an
  // element without a handler covers it).
  GameObject* HandlerAt(Vec2 position) const;
  Button* selected() const { return selected_.get(); }

  // What puts fills and scaled copies straight on the pixels (null until the UI first draws).
  const DirectUiDrawing* directDrawing() const { return direct_.get(); }

  // Sets every button's look, then draws every canvas, the lowest first.
  void DrawCanvases(UiPainter& painter);

 private:
  struct PointerState {
    int id = 0;
    bool inUse = false;
    bool down = false;
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
  };

  PointerState* StateFor(int pointer);
  void SetHover(PointerState& state, GameObject* target, const PointerEvent& event);
  static void Send(GameObject* target, PointerEventType type, const PointerEvent& event);
  void UpdateLooks(GameObject& root);
  // Joins the drawing phases to put the UI over the world, once the drawing subsystem is there.
  void HookIntoDrawing(Engine& engine);
  // Reads ahead the pictures the scene's images (shown or not yet) are drawn scaled from.
  void KeepScaledPictures(Engine& engine, SDL_Renderer* renderer);
  void OpenFontSizes(GameObject& o);
  void Navigate(Vec2 direction);
  Canvas* NavigationCanvas() const;

  Settings settings_;
  std::vector<Ref<Canvas>> canvases_;
  std::array<PointerState, 11> pointers_{};  // the mouse and ten fingers
  Ref<Button> selected_;
  void FollowInsets(Engine& engine);

  platform::WindowInsetsSource insetsSource_;
  std::optional<platform::WindowInsets> insets_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::unique_ptr<DirectUiDrawing> direct_;
  bool keepScene_ = true;  // a scene came: its pictures are to be read ahead at the next drawing
  bool hooked_ = false;
};

}  // namespace eng
