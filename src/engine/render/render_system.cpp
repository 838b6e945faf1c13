#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/content/content_setup.h"
#include "engine/content/scene_files.h"
#include "engine/core/engine.h"
#include "engine/core/startup_error.h"
#include "engine/core/template_ref.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/frame_hash.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visibility_listener.h"

namespace eng {

namespace {
// An undrawn screen is drawn again after this many frames all the same (a second at 60 fps).
constexpr int kLongestUndrawn = 60;
}  // namespace

RenderSystem::RenderSystem(Engine& engine, const Screen::Settings& settings)
    : screen_(std::make_unique<Screen>(settings)), atlases_(engine.content()) {
  renderers_.reserve(1024);
  inView_.reserve(1024);
  wasVisible_.reserve(1024);
  // Every particle system a level holds, its pools and result screen too (level_09 has 66).
  advancing_.reserve(256);
  cameras_.reserve(8);
  drawOrder_.reserve(8);
  lists_.reserve(8);
  views_.reserve(8);
}

void RenderSystem::OpenScreen(Engine& engine) {
  if (screen_->windowed()) return;
  screen_->Open();
  if (screen_->windowed()) engine.log().Info("renderer: " + screen_->rendererDescription());
}

RenderSystem::~RenderSystem() { atlases_.DropTextures(); }

void RenderSystem::AddRenderer(Renderer& renderer) {
  if (renderer.Advances()) advancing_.emplace_back(&renderer);
  renderer.overWorld_ = overlayClaims_ && overlayClaims_(renderer);
  // Drawn over the world, it is never the cameras' to look at.
  if (renderer.overWorld_) return;
  renderers_.emplace_back(&renderer);
  inView_.push_back(0);
  wasVisible_.push_back(renderer.visible_ ? 1 : 0);
}

void RenderSystem::SetOverlayClaim(std::function<bool(const Renderer&)> claims) {
  overlayClaims_ = std::move(claims);
  for (auto& r : renderers_) {
    Renderer* renderer = r.get();
    if (renderer == nullptr || !overlayClaims_ || !overlayClaims_(*renderer)) continue;
    renderer->overWorld_ = true;
    r = nullptr;
    renderersGone_ = true;  // Prune drops its place
  }
}
void RenderSystem::AddCamera(Camera& camera) { cameras_.emplace_back(&camera); }

Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (const auto& c : cameras_) {
    Camera* cam = c.get();
    if (cam != nullptr && cam->isActiveAndEnabled() && (best == nullptr || cam->depth < best->depth)) best = cam;
  }
  return best;
}

void RenderSystem::ReadEvents(Engine& engine) {
  Input* input = engine.system<Input>();
  if (input == nullptr) return;
  bool alt = input->GetKey(Key::LeftAlt) || input->GetKey(Key::RightAlt);
  // Headless the flag alone flips (there is no window), so a script sees what the player would.
  if (input->GetKeyDown(Key::F11) || (alt && input->GetKeyDown(Key::Return)))
    engine.display().fullscreen = !engine.display().fullscreen;
  if (screen_->windowed() && input->GetKeyDown(Key::F3)) debugLines_.SetVisible(!debugLines_.visible());
}

void RenderSystem::ApplyDisplaySettings(Engine& engine) {
  const DisplaySettings& d = engine.display();
  screen_->SetVSync(d.vSyncCount > 0);
  if (screen_->windowed() && d.fullscreen != fullscreen_) {
    screen_->SetFullscreen(d.fullscreen);
    fullscreen_ = d.fullscreen;
  }
  if (screen_->windowed() && (!sleepApplied_ || d.neverSleep != neverSleep_)) {
    // SDL keeps the screen awake by default; the game's setting decides.
    if (d.neverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
    neverSleep_ = d.neverSleep;
    sleepApplied_ = true;
  }
}

void RenderSystem::Prune() {
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  std::erase_if(advancing_, [](const Ref<Renderer>& r) { return !r; });
  // Renderers gone are found while the cameras gather (or here when none does), so a frame in
  // which none went reads no renderer more for it.
  if (!renderersGone_) return;
  renderersGone_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    if (!renderers_[i]) continue;
    if (kept != i) {
      renderers_[kept] = std::move(renderers_[i]);
      inView_[kept] = inView_[i];
      wasVisible_[kept] = wasVisible_[i];
    }
    ++kept;
  }
  renderers_.resize(kept);
  inView_.resize(kept);
  wasVisible_.resize(kept);
}

void RenderSystem::AdvanceEffects(Engine&, float deltaTime) {
  Prune();
  for (std::size_t i = 0; i < advancing_.size(); ++i) {
    Renderer* r = advancing_[i].get();
    if (r->isActiveAndEnabled()) r->Advance(deltaTime);
  }
}

void RenderSystem::ReplaceRenderer(Engine& engine, RendererChoice choice) {
  // Before the frame's drawing nothing holds a texture but the sheets, the lists' scratch and the UI's texts.
  engine.Notify(RendererReplacing{});
  atlases_.DropTextures();
  for (DrawList& list : lists_) list.DropTextures();
  screen_->ReplaceRenderer(choice);
  ++replacements_;
  forceDraw_ = true;
  if (screen_->windowed()) engine.log().Info("renderer: " + screen_->rendererDescription());
}

void RenderSystem::JoinFrame(Engine& engine) {
  engine.JoinPhase("events", [this](Engine& e) { ReadEvents(e); });
  engine.JoinPhase("effects", [this](Engine& e) { AdvanceEffects(e, e.time().deltaTime); });
  engine.JoinPhase("draw.gather", [this](Engine& e) { Gather(e); });
  engine.JoinPhase("draw.world", [this](Engine&) { DrawWorld(); });
  engine.JoinPhase("draw.present", [this](Engine& e) { Present(e); });
  engine.JoinPhase("draw.visibility", [this](Engine&) { NotifyVisibility(); });
  engine.Listen<SceneLoaded>([this](SceneLoaded&) { OnSceneLoaded(); });
  engine.Listen<ObjectMade>([this, &engine](ObjectMade& made) { PrepareMadePictures(engine, made.root); });
  SceneFilesOf(engine).AddReadCheck([this, &engine](const std::string& scene, const std::vector<GameObject*>& roots) {
    PrepareShownPictures(engine, scene, roots);
  });
  // The physics debug drawer's lines (ground rays, colliders) arrive here.
  engine.Listen<DebugLine>([this](DebugLine& line) { debugLines_.Add(line.from, line.to, line.color); });
  engine.Listen<ScreenshotWanted>([this](ScreenshotWanted& wanted) {
    if (!wanted.written) wanted.written = WriteScreenshot(wanted.path, wanted.error);
  });
}

// What every camera would draw, with culling: the game sees this part in every frame, pixels or
// not (the UI's looks follow in the same phase).
void RenderSystem::Gather(Engine& engine) {
  OpenScreen(engine);
  if (requestedRenderer_) {
    const RendererChoice choice = *requestedRenderer_;
    requestedRenderer_.reset();
    ReplaceRenderer(engine, choice);
  }
  ApplyDisplaySettings(engine);
  Prune();
  std::fill(inView_.begin(), inView_.end(), std::uint8_t{0});

  drawOrder_.clear();
  for (const auto& c : cameras_)
    if (c->isActiveAndEnabled()) drawOrder_.push_back(c.get());
  if (drawOrder_.empty()) renderersGone_ = true;  // no camera looks for them
  // Insertion sort: stable, and unlike std::stable_sort it never takes a buffer from the heap.
  for (std::size_t i = 1; i < drawOrder_.size(); ++i)
    for (std::size_t k = i; k > 0 && drawOrder_[k]->depth < drawOrder_[k - 1]->depth; --k)
      std::swap(drawOrder_[k], drawOrder_[k - 1]);

  if (lists_.size() < drawOrder_.size()) lists_.resize(drawOrder_.size());
  views_.resize(drawOrder_.size());
  lastQuads_ = 0;
  for (std::size_t i = 0; i < drawOrder_.size(); ++i) SubmitCamera(i);
  overlayDigest_ = 0;
}

void RenderSystem::DrawWorld() {
  lastBatches_ = 0;
  lastDirect_ = 0;
  const bool draw = screen_->drawsPixels() && !SameAsShown(overlayDigest_);
  drawsThisFrame_ = draw;
  if (draw) {
    if (drawOrder_.empty()) screen_->BeginFrame(Color{0, 0, 0, 1});
    else lists_[0].ClearFirst(ToSdlColor(drawOrder_.front()->backgroundColor));
    SDL_Surface* pixels = screen_->softwareSurface();
    for (std::size_t i = 0; i < drawOrder_.size(); ++i) {
      lists_[i].SetOcclusion(occlusion_);
      lists_[i].SetDirectCopies(direct_);
      lists_[i].Flush(screen_->renderer(), pixels);
      lastBatches_ += lists_[i].batchCount();
      lastDirect_ += lists_[i].directCopyCount();
      DrawDebugLines(views_[i]);
    }
  }
  for (std::size_t i = 0; i < drawOrder_.size(); ++i) lists_[i].Clear();
  debugLines_.Clear();
}

void RenderSystem::OnSceneLoaded() {
  forceDraw_ = true;
  // After the new scene is in, so what both scenes show is kept.
  atlases_.ReleaseUnnamed();
  // A texture made from now on may stand where a released one stood.
  for (DrawList& list : lists_) list.ForgetKeptPictures();
}

namespace {
// The sheets every component in the tree holds in a Sprite field, and those its renderers draw
// from otherwise (tilesets), in tree order, and those of the templates it holds (pooled bullets):
// what the scene may show, switched-off parts too (a result screen), so none is first decoded in
// a frame. A picture named but overridden, or held only by a table, is left.
void CollectHeldSheets(const Engine& engine, const GameObject& o, std::vector<TextureAtlas*>& out,
                       std::vector<const GameObject*>& templatesSeen) {
  for (const auto& c : o.components()) {
    const TypeInfo* type = engine.types().TypeOf(*c);
    if (type == nullptr) continue;
    // A sheet made into a texture before its first drawing would lack the mirrored twin a
    // sprite makes it keep when it first draws.
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()); sprite != nullptr && sprite->sprite)
      sprite->sprite.atlas->KeepMirrored();
    if (auto* renderer = dynamic_cast<Renderer*>(c.get())) renderer->AddSheetsDrawn(out);
    const Object* self = c.get();
    type->ForEachField([&](const FieldInfo& f) {
      if (!f.valueAt) return;
      if (f.valueType == typeid(Sprite)) {
        const auto* sprite = static_cast<const Sprite*>(f.valueAt(self));
        if (sprite->atlas != nullptr) out.push_back(sprite->atlas);
      } else if (f.valueType == typeid(TemplateRef)) {
        const GameObject* original = static_cast<const TemplateRef*>(f.valueAt(self))->original.get();
        if (original == nullptr || std::find(templatesSeen.begin(), templatesSeen.end(), original) != templatesSeen.end())
          return;
        templatesSeen.push_back(original);
        CollectHeldSheets(engine, *original, out, templatesSeen);
      }
    });
  }
  for (const GameObject* child : o.children()) CollectHeldSheets(engine, *child, out, templatesSeen);
}
}  // namespace

void RenderSystem::PrepareShownPictures(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots) {
  if (!screen_->drawsPixels()) return;
  std::vector<TextureAtlas*> sheets;
  std::vector<const GameObject*> templates;
  for (const GameObject* root : roots) CollectHeldSheets(engine, *root, sheets, templates);
  // What stays through the load (the advert banner) shows in this scene too.
  for (const GameObject* o : engine.objects())
    if (o->parent() == nullptr && o->survivesSceneLoads()) CollectHeldSheets(engine, *o, sheets, templates);
  // Named for the scene, so a texture kept from the last one is not let go of after the load.
  for (TextureAtlas* sheet : sheets) engine.content().use().NameShown(*sheet);
  for (const NamedAsset* shown : engine.content().use().ShownIn(scene))
    if (TextureAtlas* sheet = atlases_.Find(shown)) sheets.push_back(sheet);
  atlases_.MakeTextures(sheets, [&]() -> SDL_Renderer* {
    try {
      OpenScreen(engine);
    } catch (const StartupError&) {
      return nullptr;  // start-up opens it once more and says why
    }
    return screen_->renderer();
  });
}

void RenderSystem::PrepareMadePictures(Engine& engine, const GameObject& root) {
  SDL_Renderer* target = screen_->drawsPixels() ? screen_->renderer() : nullptr;
  if (target == nullptr) return;
  std::vector<TextureAtlas*> sheets;
  std::vector<const GameObject*> templates;
  CollectHeldSheets(engine, root, sheets, templates);
  try {
    atlases_.MakeTextures(sheets, [target] { return target; });
  } catch (const ContentError& e) {
    // As at a first drawing: the scene runs on without the picture.
    engine.log().Error(std::string(e.what()) + "; not drawn");
  }
}

void RenderSystem::Present(Engine& engine) {
  if (!screenshotPath_.empty()) screen_->CaptureThisFrame();
  if (drawsThisFrame_) screen_->EndFrame();
  if (!screenshotPath_.empty()) WriteWantedScreenshot(engine);
}

bool RenderSystem::SameAsShown(std::uint64_t overlayDigest) {
  FrameHash hash;
  const Color clear = drawOrder_.empty() ? Color{0, 0, 0, 1} : drawOrder_.front()->backgroundColor;
  for (float v : {clear.r, clear.g, clear.b}) hash.Add(v);
  for (std::size_t i = 0; i < drawOrder_.size(); ++i) {
    lists_[i].AddTo(hash);
    // Debug lines are drawn through every camera's view.
    if (!debugLines_.lines().empty())
      for (float v : {views_[i].center.x, views_[i].center.y, views_[i].halfHeight}) hash.Add(v);
  }
  for (const auto& line : debugLines_.lines())
    for (float v : {line.a.x, line.a.y, line.b.x, line.b.y, line.color.r, line.color.g, line.color.b, line.color.a})
      hash.Add(v);
  hash.Add(overlayDigest);
  const bool invalidated = screen_->TakeInvalidated();
  const bool same = skipUnchanged_ && !forceDraw_ && !invalidated && hash.value() == shownDigest_ &&
                    framesSinceDrawn_ < kLongestUndrawn;
  shownDigest_ = hash.value();
  forceDraw_ = false;
  if (same) {
    ++framesSinceDrawn_;
    ++unchangedFrames_;
  } else {
    framesSinceDrawn_ = 0;
  }
  return same;
}

void RenderSystem::SubmitCamera(std::size_t index) {
  Camera& camera = *drawOrder_[index];
  DrawList& list = lists_[index];
  const CameraView view = camera.View(static_cast<float>(screen_->viewWidth()), Screen::kViewHeight);
  views_[index] = view;
  WorldRect seen = view.rect();
  SDL_Renderer* target = screen_->renderer();
  if (defaultLayer_ < 0) defaultLayer_ = DefaultSortingLayer(camera.engine().project());
  const int defaultLayer = defaultLayer_;
  // The renderers lie all over the heap, and the last frame's pixels pushed them out of the
  // caches: each one's handle slot is asked for well ahead, its component after, its object's
  // transform last, each once the one before is likely in.
  constexpr std::size_t kSlotAhead = 30, kComponentAhead = 20, kObjectAhead = 10;
  const std::size_t count = renderers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kSlotAhead < count) __builtin_prefetch(renderers_[i + kSlotAhead].handleSlot());
    if (i + kComponentAhead < count)
      if (const HandleSlot* slot = renderers_[i + kComponentAhead].handleSlot(); slot != nullptr) {
        __builtin_prefetch(slot->target);
        __builtin_prefetch(reinterpret_cast<const char*>(slot->target) + 64);
      }
    if (i + kObjectAhead < count)
      if (const Renderer* ahead = renderers_[i + kObjectAhead].get(); ahead != nullptr) {
        const auto* transform = reinterpret_cast<const char*>(&ahead->gameObject().localPosition);
        __builtin_prefetch(transform);
        __builtin_prefetch(transform + 32);
      }
    Renderer* r = renderers_[i].get();
    if (r == nullptr) {
      renderersGone_ = true;
      continue;
    }
    if (!r->isActiveAndEnabled()) continue;
    list.SetSort(r->sortingLayer.index >= 0 ? r->sortingLayer.index : defaultLayer, r->EffectiveOrder());
    if (r->SubmitInView(list, view, seen, target)) inView_[i] = 1;
  }
  lastQuads_ += list.quadCount();
}

void RenderSystem::DrawDebugLines(const CameraView& view) {
  SDL_Renderer* target = screen_->renderer();
  for (const auto& line : debugLines_.lines()) {
    Vec2 a = view.ToScreen(line.a), b = view.ToScreen(line.b);
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    SDL_SetRenderDrawColor(target, ch(line.color.r), ch(line.color.g), ch(line.color.b), ch(line.color.a));
    SDL_RenderDrawLineF(target, a.x, a.y, b.x, b.y);
  }
}

void RenderSystem::NotifyVisibility() {
  // By index: a listener may activate objects, which adds renderers.
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    const bool now = inView_[i] != 0;
    if (now == (wasVisible_[i] != 0)) continue;
    Renderer* r = renderers_[i].get();
    if (r == nullptr || r->markedForDestruction()) continue;
    wasVisible_[i] = now ? 1 : 0;
    r->visible_ = now;
    GameObject& object = r->gameObject();
    for (std::size_t k = 0; k < object.components().size(); ++k) {
      Component* c = object.components()[k].get();
      if (c->markedForDestruction()) continue;
      if (auto* listener = dynamic_cast<VisibilityListener*>(c)) {
        c->EnsureStarted();
        if (now) {
          listener->OnBecameVisible();
        } else {
          listener->OnBecameInvisible();
        }
      }
    }
  }
}

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) {
  return screen_->SaveScreenshot(path, error);
}

void RenderSystem::ScreenshotAfterFrame(std::string path) {
  screenshotPath_ = std::move(path);
  forceDraw_ = true;  // a window keeps only a frame it draws
}

void RenderSystem::WriteWantedScreenshot(Engine& engine) {
  std::string why;
  if (screen_->SaveScreenshot(screenshotPath_, why)) {
    engine.log().Info("screenshot: " + screenshotPath_);
  } else {
    engine.log().Error("cannot write the screenshot " + screenshotPath_ + ": " + why);
  }
  screenshotPath_.clear();
}

}  // namespace eng
