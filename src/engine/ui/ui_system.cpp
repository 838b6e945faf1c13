/*
 * Routes pointer and menu input to UI elements and draws the live canvases. In a frame the events
 * phase handles input, the gather phase updates button looks and hashes what would be painted, and
 * the UI phase paints if the frame is drawn. Both drawing passes go through DrawCanvases over
 * canvases_, kept in drawing order; hit tests and menu navigation go through it backwards, so the
 * topmost comes first. JoinFrame sets up the events phase, which joins the drawing phases on its
 * first run. Hovered, pressed and selected elements are kept as references that read as null once
 * their object is gone.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/content/content_files.h"
#include "engine/content/content_setup.h"
#include "engine/content/scene_files.h"
#include "engine/content/project_settings.h"
#include "engine/input/input.h"
#include "engine/render/frame_hash.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/direct_ui_drawing.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sdl_ui_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_particles.h"

namespace eng {

namespace {
// Paints nothing: takes down what would be painted, so an unchanged UI need not be.
class DigestPainter : public UiPainter {
 public:
  void DrawImage(const Image& image, const Rect& rect) override {
    const Sprite& sprite = image.shownSprite();
    const Color c = image.shownColor();
    hash.Add(sprite.atlas);
    hash.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(sprite.frame)));
    for (float v : {c.r, c.g, c.b, c.a, image.fillAmount}) hash.Add(v);
    // The anchor counts only in cover mode, so changing it on another image leaves the digest as
    // it was.
    if (image.cover) {
      for (float v : {image.coverAnchor.x, image.coverAnchor.y}) hash.Add(v);
    }
    AddRect(rect);
  }
  void DrawText(Text& text, const Rect& rect) override {
    hash.Add(std::string_view(text.text));
    // Wrap takes bit 0, the alignment (0 to 8) bits 1 to 4 and the font size starts at bit 8: size
    // 32, MiddleCenter and wrapped gives 8192 + 8 + 1 = 8201.
    hash.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(text.fontSize)) << 8) |
             (static_cast<std::uint64_t>(text.alignment) << 1) | static_cast<std::uint64_t>(text.wrap));
    for (float v : {text.color.r, text.color.g, text.color.b, text.color.a}) hash.Add(v);
    AddRect(rect);
  }
  void DrawParticles(const ParticleSystem& system, const Rect& rect) override {
    hash.Add(system.sprite.atlas);
    hash.Add(static_cast<std::uint64_t>(system.particles().size()));
    for (const auto& p : system.particles()) {
      const PlacedParticle placed = PlaceParticle(system, p, rect);
      // Two 32-bit halves in one value. Going through uint32 keeps a negative y out of the upper
      // half: x 2 and y -1 give 0x00000002FFFFFFFF. The values are whole pixels, so movement that
      // rounds to the same pixel does not change the digest.
      hash.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(placed.dst.x)) << 32) |
               static_cast<std::uint32_t>(placed.dst.y));
      hash.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(placed.dst.w)) << 32) |
               static_cast<std::uint32_t>(placed.dst.h));
      for (float v : {placed.color.r, placed.color.g, placed.color.b, placed.color.a}) hash.Add(v);
    }
  }
  FrameHash hash;

 private:
  void AddRect(const Rect& r) {
    for (float v : {r.x, r.y, r.w, r.h}) hash.Add(v);
  }
};

// Only the component's enabled state is asked, so an enabled button that does not react still
// takes the pointer and shields what lies beneath it.
bool IsHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const EventTrigger*>(c.get())) return true;
  }
  return false;
}

// A handler is hit anywhere in its rectangle, even without a graphic; other objects need an
// enabled image or text marked as raycast target.
bool IsHitTarget(const GameObject& o, Vec2 p) {
  bool graphic = IsHandler(o);
  if (!graphic) {
    const auto* image = o.GetComponent<Image>();
    const auto* text = o.GetComponent<Text>();
    graphic = (image && image->isActiveAndEnabled() && image->raycastTarget) ||
              (text && text->isActiveAndEnabled() && text->raycastTarget);
  }
  return graphic && RectOf(o).Contains(p);
}

// A nested canvas draws its own subtree.
bool OwnCanvas(const GameObject& o, const GameObject& root) { return &o != &root && o.GetComponent<Canvas>(); }

// Children after their parent, later siblings after earlier ones: the drawing order.
template <class Fn>
void ForEachDrawn(GameObject& root, GameObject& o, Fn&& fn) {
  // An inactive or dying object cuts off its whole subtree. The root itself passes the canvas
  // test, or no walk could begin.
  if (!o.activeSelf() || o.markedForDestruction() || OwnCanvas(o, root)) return;
  fn(o);
  for (std::size_t i = 0; i < o.children().size(); ++i) ForEachDrawn(root, *o.children()[i], fn);
}

// The reverse of the drawing order: what is drawn last is hit first.
GameObject* TopmostHit(const GameObject& root, GameObject& o, Vec2 p) {
  // Children are tried even when the point is outside their parent, since a parent's rectangle
  // does not clip them.
  if (!o.activeSelf() || o.markedForDestruction() || OwnCanvas(o, root)) return nullptr;
  for (std::size_t i = o.children().size(); i-- > 0;) {
    if (GameObject* hit = TopmostHit(root, *o.children()[i], p)) return hit;
  }
  return IsHitTarget(o, p) ? &o : nullptr;
}

bool Live(const Canvas* c) { return c != nullptr && c->isActiveAndEnabled(); }

// Particles on a canvas are the UI's to draw, in its order; the cameras leave them out.
bool OnCanvas(const Renderer& r) {
  return dynamic_cast<const ParticleSystem*>(&r) != nullptr && r.gameObject().GetComponentInParent<Canvas>() != nullptr;
}
}  // namespace

// The slots start out free; an id means something only while its slot is in use. Beyond 32
// canvases the list still grows, with an allocation.
UiSystem::UiSystem(Settings settings) : settings_(settings) {
  canvases_.reserve(32);
  for (std::size_t i = 0; i < pointers_.size(); ++i) pointers_[i].id = static_cast<int>(i);
}

UiSystem::~UiSystem() = default;

namespace {
// The project names the font placed beside the content (phones have no fontconfig).
std::string ConfiguredFont(Engine& engine) {
  // An empty result, from a missing or unusable setting, leaves the choice of font to FindUiFont.
  const Json& settings = engine.project().section("ui");
  if (!settings.is_object() || !settings.contains("font") || !settings["font"].is_string()) return {};
  try {
    return engine.content().FullPath(engine.content().Normalize(settings["font"].get<std::string>(), "project.json"));
  } catch (const ContentError& e) {
    engine.log().Error(std::string(e.what()) + " (ui.font ignored)");
  }
  return {};
}
}  // namespace

// Opens the font at once and throws if that fails, so a bad font stops the set-up instead of
// turning up with the first text.
void UiSystem::OpenFont(Engine& engine) {
  fonts_ = std::make_unique<FontLibrary>(FindUiFont(ConfiguredFont(engine)), engine.log());
  std::string error;
  if (!fonts_->Opens(error)) throw ContentError("project.json", "", "ui.font", error);
}

void UiSystem::HookIntoDrawing(Engine& engine) {
  // Set before the renderer is looked for, so without a render system the search is not repeated
  // every frame.
  hooked_ = true;
  auto* render = engine.system<RenderSystem>();
  if (render == nullptr) return;
  // Makes the library here if neither OpenFont nor a scene load has done so.
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>(FindUiFont(ConfiguredFont(engine)), engine.log());
  glyphs_ = std::make_unique<GlyphCache>();
  direct_ = std::make_unique<DirectUiDrawing>();
  render->SetOverlayClaim(OnCanvas);
  // Every frame the looks follow the pointer and what would be painted is taken down, after the
  // world's; only a frame that is drawn paints, over the world.
  engine.JoinPhase("draw.gather", [this, render](Engine&) {
    DigestPainter digest;
    DrawCanvases(digest);
    render->SetOverlayDigest(digest.hash.value());
  });
  engine.JoinPhase("draw.ui", [this, render](Engine& engine) {
    if (!render->drawsThisFrame()) return;
    SDL_Renderer* renderer = render->screen().renderer();
    direct_->Begin(renderer, render->screen().softwareSurface());
    if (keepScene_ && direct_->active()) KeepScaledPictures(engine, renderer);
    // Cleared even when direct drawing is inactive, so the walk over all objects runs at most once
    // per scene load or renderer change.
    keepScene_ = false;
    SdlUiPainter painter(renderer, *fonts_, *glyphs_, direct_.get());
    DrawCanvases(painter);
  });
}

namespace {
// Whole view pixels, as the painter puts a rectangle on the screen.
int PixelSpan(float from, float size) { return static_cast<int>(std::lround(from + size)) - static_cast<int>(std::lround(from)); }
}  // namespace

// Goes through all of the engine's objects, not just those being drawn, so a screen shown later
// finds its pictures already kept.
void UiSystem::KeepScaledPictures(Engine& engine, SDL_Renderer* renderer) {
  for (GameObject* o : engine.objects()) {
    // Particles are drawn at the sizes they go through: their picture is read whatever its size.
    if (const auto* ps = o->GetComponent<ParticleSystem>(); ps != nullptr && ps->sprite && OnCanvas(*ps)) {
      const AtlasFrame& f = ps->sprite.Frame();
      if (SDL_Texture* texture = ps->sprite.atlas->TextureFor(renderer)) direct_->Keep(renderer, texture, {f.x, f.y, f.w, f.h});
    }
    const auto* image = o->GetComponent<Image>();
    if (image == nullptr || !image->sprite) continue;
    const Rect rect = RectOf(*o);
    // Measured between rounded edges: from 10.4 with size 20.2 the span is 31 - 10 = 21, where
    // rounding the size alone would give 20 and misjudge a 1:1 copy.
    const int w = PixelSpan(rect.x, rect.w), h = PixelSpan(rect.y, rect.h);
    // Used for the image's sprite and the button's state sprites alike, all judged against this
    // one rectangle.
    auto keep = [&](const Sprite& sprite) {
      if (!sprite) return;
      const AtlasFrame& f = sprite.Frame();
      SDL_Texture* texture = sprite.atlas->TextureFor(renderer);
      if (texture == nullptr) return;
      // A 200x80 frame filling a 200x80 span is at its own size; in a 220x80 span, partly filled
      // or in cover mode it is not, and its pixels are kept.
      const bool ownSize = f.shownWidth() == w && f.shownHeight() == h && !image->cover && image->fillAmount >= 1.0f;
      // Drawn whole at 1:1 it goes to SDL; cut by its fill it may be drawn scaled by a pixel.
      if (!ownSize || f.stretched()) direct_->Keep(renderer, texture, {f.x, f.y, f.w, f.h});
      // What lies over a stretched one is scaled with it, unless that is shown at its own size.
      if (f.shownWidth() == w && f.shownHeight() == h && image->fillAmount >= 1.0f) return;
      for (const FrameOverlay& o : f.over) {
        const AtlasFrame& g = sprite.atlas->frame(o.frame);
        direct_->Keep(renderer, texture, {g.x, g.y, g.w, g.h});
      }
    };
    keep(image->sprite);
    if (const auto* button = o->GetComponent<Button>()) {
      keep(button->highlightedSprite);
      keep(button->pressedSprite);
      keep(button->disabledSprite);
    }
  }
}

// Inactive children are included, as they may be shown later. Get is called for its effect of
// opening the size; its result is not needed.
void UiSystem::OpenFontSizes(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* text = dynamic_cast<Text*>(c.get())) fonts_->Get(text->fontSize);
  for (GameObject* child : o.children()) OpenFontSizes(*child);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps a canvas from being listed twice and clears out dead references before
  // the search. A canvas whose sortOrder changes has to be added again: nothing re-sorts the list,
  // and the binary search needs it sorted. With orders 0, 1, 1, 2 a new 1 goes just before the 2.
  RemoveCanvas(canvas);
  // Stable: among equal sort orders the canvas enabled later is drawn on top.
  auto at = std::upper_bound(canvases_.begin(), canvases_.end(), canvas.sortOrder,
                             [](int order, const Ref<Canvas>& c) { return c && order < c->sortOrder; });
  canvases_.insert(at, Ref<Canvas>(canvas));
}

// Drops references to destroyed canvases as well, so the list does not collect them.
void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::JoinFrame(Engine& engine) {
  engine.JoinPhase("events", [this](Engine& e) { ReadEvents(e); });
  // The font sizes a scene's texts use are opened while it loads, so no text shown later (the
  // result screen) opens one in its frame.
  SceneFilesOf(engine).AddReadCheck([this, &engine](const std::string&, const std::vector<GameObject*>& roots) {
    auto* render = engine.system<RenderSystem>();
    // Without pixels to draw no font is needed, so a run without a picture skips the work.
    if (render == nullptr || !render->screen().drawsPixels()) return;
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>(FindUiFont(ConfiguredFont(engine)), engine.log());
    for (GameObject* root : roots) OpenFontSizes(*root);
    for (GameObject* o : engine.objects())
      if (o->parent() == nullptr && o->survivesSceneLoads()) OpenFontSizes(*o);
  });
  // A new scene starts with nothing selected.
  engine.Listen<SceneLoaded>([this](SceneLoaded&) {
    selected_ = nullptr;
    // Pictures the last scene alone showed are let go with it.
    if (direct_) direct_->Forget();
    // Only a mark: the pictures are read in the next drawn frame, where the renderer is at hand.
    keepScene_ = true;
  });
  // Pictures of texts are made again by the next renderer; pooled and hidden ones too.
  engine.Listen<RendererReplacing>([this, &engine](RendererReplacing&) {
    if (glyphs_) glyphs_->Drop();
    if (direct_) direct_->Forget();
    keepScene_ = true;
    // Forget empties the pictures but keeps their reserved strings, so making them again needs no
    // new room for the key.
    for (GameObject* o : engine.objects())
      for (const auto& c : o->components())
        if (auto* text = dynamic_cast<Text*>(c.get()); text != nullptr && text->cache()) text->cache()->Forget();
  });
  // The glyph pictures go while their renderer is still there.
  engine.Listen<EngineEnding>([this](EngineEnding&) {
    if (glyphs_) glyphs_->Drop();
  });
}

void UiSystem::FollowInsets(Engine& engine) {
  const platform::WindowInsets now = insetsSource_();
  // The conversion below runs only when the reported insets change.
  if (insets_ == now) return;
  insets_ = now;
  // Window points in view pixels: beyond the view's edges where bars letterbox it.
  auto* render = engine.system<RenderSystem>();
  const Screen* screen = render != nullptr && render->screen().drawsPixels() ? &render->screen() : nullptr;
  // Turns shares of the window into view pixels. Without a screen the view stands for the window:
  // 0.05 of a 1280 wide view is 64.
  auto at = [&](float nx, float ny) {
    return screen != nullptr ? screen->ViewPointFromWindow(nx, ny) : Vec2{nx * settings_.viewSize.x, ny * settings_.viewSize.y};
  };
  const Vec2 topLeft = at(now.left, now.top);
  const Vec2 bottomRight = at(1.0f - now.right, 1.0f - now.bottom);
  // Each side is the distance from the view's own edge. An inset that ends within a letterbox bar
  // comes out negative, say -40, and counts as 0 because it covers nothing of the view.
  settings_.safeArea = {std::max(0.0f, topLeft.x), std::max(0.0f, topLeft.y),
                        std::max(0.0f, settings_.viewSize.x - bottomRight.x), std::max(0.0f, settings_.viewSize.y - bottomRight.y)};
}

void UiSystem::ReadEvents(Engine& engine) {
  // Done on the first events phase and not in JoinFrame, so a render system added after this one
  // is found too.
  if (!hooked_) HookIntoDrawing(engine);
  if (insetsSource_) FollowInsets(engine);
  const Input* input = engine.system<Input>();
  if (input == nullptr) return;
  // Pointers come before keys, so a confirm in the same frame acts on the menu as the clicks have
  // left it.
  for (const PointerEvent& e : input->pointerEvents()) HandlePointer(e);
  HandleKeys(*input);
}

// Searches canvases from the top and returns the object that should get pointer events, or null.
GameObject* UiSystem::HandlerAt(Vec2 position) const {
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    Canvas* canvas = canvases_[i].get();
    if (!Live(canvas)) continue;
    GameObject& root = canvas->gameObject();
    GameObject* hit = TopmostHit(root, root, position);
    if (hit == nullptr) continue;
    // The hit element or the nearest ancestor within the canvas that handles pointer events.
    for (GameObject* o = hit; o != nullptr; o = o == &root ? nullptr : o->parent()) {
      if (IsHandler(*o)) return o;
    }
    // The topmost canvas that is hit ends the search even without a handler, so a plain raycast
    // target, such as a backdrop, blocks the canvases below.
    return nullptr;
  }
  return nullptr;
}

// Looks for the pointer's own slot before taking a free one, or one finger could hold two. The
// null result makes the caller ignore the event.
UiSystem::PointerState* UiSystem::StateFor(int pointer) {
  for (auto& s : pointers_) {
    if (s.inUse && s.id == pointer) return &s;
  }
  for (auto& s : pointers_) {
    if (!s.inUse) {
      // Starts from a blank state, so nothing hovered or pressed by the slot's last finger carries
      // over.
      s = PointerState{};
      s.id = pointer;
      s.inUse = true;
      return &s;
    }
  }
  return nullptr;  // more fingers than we follow
}

// A null target is normal, as when the pointer is over nothing. Triggers are told of every event
// type passed here, while buttons act on clicks alone; an object with both gets both.
void UiSystem::Send(GameObject* target, PointerEventType type, const PointerEvent& event) {
  if (target == nullptr || target->markedForDestruction()) return;
  PointerEventData data{type, event.pointer, event.position};
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* trigger = dynamic_cast<EventTrigger*>(c)) {
      trigger->Notify(data);
    } else if (auto* button = dynamic_cast<Button*>(c); button && type == PointerEventType::PointerClick) {
      button->Click();
    }
  }
}

void UiSystem::SetHover(PointerState& state, GameObject* target, const PointerEvent& event) {
  GameObject* current = state.hovered.get();
  if (current == target) return;
  // Recorded before the events go out, so a handler already sees the new state. The old element is
  // told of the exit before the new one hears of the enter; if the old one is gone, no exit is
  // sent.
  state.hovered = target;
  Send(current, PointerEventType::PointerExit, event);
  Send(target, PointerEventType::PointerEnter, event);
}

void UiSystem::HandlePointer(const PointerEvent& event) {
  PointerState* state = StateFor(event.pointer);
  if (state == nullptr) return;
  GameObject* target = HandlerAt(event.position);
  switch (event.action) {
    case InputAction::Down:
      // A finger may land without having moved first, so the element is entered before it is
      // pressed.
      SetHover(*state, target, event);
      state->down = true;
      state->pressed = target;
      Send(target, PointerEventType::PointerDown, event);
      break;
    case InputAction::Move:
      SetHover(*state, target, event);
      break;
    case InputAction::Up: {
      SetHover(*state, target, event);
      // Read before it is cleared; the press is over before any handler of the release runs.
      GameObject* pressed = state->pressed.get();
      state->pressed = nullptr;
      state->down = false;
      // The release goes to the element that was pressed, even if the pointer has left it since. A
      // click also needs the pointer to be back over that same element, so dragging off a button
      // cancels it.
      Send(pressed, PointerEventType::PointerUp, event);
      if (pressed != nullptr && pressed == target) Send(target, PointerEventType::PointerClick, event);
      // A finger that lifts is gone; the mouse stays where it is.
      if (event.pointer != 0) {
        // Sends the exit while the slot is still held, then frees it for another finger.
        SetHover(*state, nullptr, event);
        state->inUse = false;
      }
      break;
    }
    default: break;
  }
}

// The topmost live canvas with a button that reacts. One without such buttons, like a score
// display, is passed over and does not block the menu beneath it.
Canvas* UiSystem::NavigationCanvas() const {
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    Canvas* canvas = canvases_[i].get();
    if (!Live(canvas)) continue;
    bool any = false;
    GameObject& root = canvas->gameObject();
    ForEachDrawn(root, root, [&](GameObject& o) {
      if (auto* b = o.GetComponent<Button>(); b && b->reacts()) any = true;
    });
    if (any) return canvas;
  }
  return nullptr;
}

// Moves the selection one step on the navigation canvas. The direction is a unit vector along one
// axis, with y pointing down the view.
void UiSystem::Navigate(Vec2 direction) {
  Canvas* canvas = NavigationCanvas();
  if (canvas == nullptr) return;
  GameObject& root = canvas->gameObject();
  Button* current = selected_.get();
  bool currentHere = false;
  Button* first = nullptr;
  ForEachDrawn(root, root, [&](GameObject& o) {
    auto* b = o.GetComponent<Button>();
    if (b == nullptr || !b->reacts()) return;
    if (first == nullptr) first = b;
    if (b == current) currentHere = true;
  });
  // With nothing selected, or a selection on another canvas or no longer reacting, the first press
  // only picks the first button in drawing order.
  if (!currentHere) {
    selected_ = first;
    return;
  }
  // The nearest button ahead, favouring those in line with the current one.
  Vec2 from = RectOf(current->gameObject()).Center();
  Button* best = nullptr;
  float bestScore = 0.0f;
  ForEachDrawn(root, root, [&](GameObject& o) {
    auto* b = o.GetComponent<Button>();
    if (b == nullptr || b == current || !b->reacts()) return;
    Vec2 d = RectOf(o).Center() - from;
    // Distance along the direction. The sideways distance counts double: going down, a button 100
    // straight below scores 100, while one 50 below and 60 aside scores 50 + 120 = 170 and loses.
    float ahead = d.x * direction.x + d.y * direction.y;
    // Leaves out buttons behind or level with the current one; half a pixel absorbs rounding.
    if (ahead <= 0.5f) return;
    float aside = std::fabs(d.x * direction.y - d.y * direction.x);
    float score = ahead + 2.0f * aside;
    // Strictly less, so on a tie the button drawn earlier wins.
    if (best == nullptr || score < bestScore) {
      best = b;
      bestScore = score;
    }
  });
  // With nothing ahead the selection stays; it does not wrap round to the far side.
  if (best != nullptr) selected_ = best;
}

void UiSystem::HandleKeys(const Input& input) {
  if (input.MenuPressed(MenuCommand::Cancel)) {
    for (std::size_t i = canvases_.size(); i-- > 0;) {
      Canvas* canvas = canvases_[i].get();
      if (Live(canvas) && !canvas->onCancel.empty()) {
        // Only the topmost canvas with a cancel list answers, so one press closes one layer.
        // Leaving the loop at once also matters because the callbacks may change canvases_.
        InvokeAll(canvas->onCancel);
        break;
      }
    }
  }
  if (input.MenuPressed(MenuCommand::Up)) Navigate({0.0f, -1.0f});
  if (input.MenuPressed(MenuCommand::Down)) Navigate({0.0f, 1.0f});
  if (input.MenuPressed(MenuCommand::Left)) Navigate({-1.0f, 0.0f});
  if (input.MenuPressed(MenuCommand::Right)) Navigate({1.0f, 0.0f});
  // Comes after the direction keys, so a confirm in the same frame clicks the newly selected
  // button.
  if (input.MenuPressed(MenuCommand::Confirm)) {
    Button* b = selected_.get();
    Canvas* canvas = NavigationCanvas();
    // Only a button still on the topmost menu: one left behind under a pop-up stays put.
    if (b != nullptr && canvas != nullptr && b->gameObject().GetComponentInParent<Canvas>() == canvas) b->Click();
  }
}

// Sets the look of each drawn button, in order of precedence: disabled, pressed, highlighted,
// normal.
void UiSystem::UpdateLooks(GameObject& root) {
  ForEachDrawn(root, root, [&](GameObject& o) {
    auto* b = o.GetComponent<Button>();
    if (b == nullptr) return;
    if (!b->reacts()) {
      b->ApplyLook(Button::Look::Disabled);
      return;
    }
    bool pressed = false;
    // Selection by keys and hovering by pointer share the highlighted look.
    bool hovered = b == selected_.get();
    for (const auto& s : pointers_) {
      if (!s.inUse || s.hovered.get() != &o) continue;
      hovered = true;
      // The pointer must still be over the button it pressed: dragged off, the button loses the
      // pressed look, and it regains it when the pointer returns.
      if (s.down && s.pressed.get() == &o) pressed = true;
    }
    b->ApplyLook(pressed ? Button::Look::Pressed : hovered ? Button::Look::Highlighted : Button::Look::Normal);
  });
}

// One walk serves both the digest and the painting, so the two see the same elements in the same
// order.
void UiSystem::DrawCanvases(UiPainter& painter) {
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i].get();
    if (!Live(canvas)) continue;
    GameObject& root = canvas->gameObject();
    // Has to come before the canvas is walked, since the looks decide which sprites and colours
    // its images show.
    UpdateLooks(root);
    ForEachDrawn(root, root, [&](GameObject& o) {
      // Several graphics on one object are drawn in component order, all in the object's one
      // rectangle.
      for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
          painter.DrawImage(*image, RectOf(o));
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
          painter.DrawText(*text, RectOf(o));
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps != nullptr && ps->drawnOverWorld()) {
          painter.DrawParticles(*ps, RectOf(o));
        }
      }
    });
  }
}

}  // namespace eng
