#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/notices.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/render/atlas_library.h"
#include "engine/render/camera_view.h"
#include "engine/render/debug_lines.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace eng {

class Camera;
class Renderer;

// Notice: the renderer is about to be replaced; whatever holds textures of it lets them go.
struct RendererReplacing {};

// Time for particles in its own phase; then the drawing phases: every camera (low depth first)
// gathers the renderers in its view sorted by layer and order, the world's pixels with the debug
// lines, the frame shown, and visibility notices. Keys:
// F11 or Alt+Enter toggle fullscreen, F3 shows the debug lines.
class RenderSystem : public Subsystem {
 public:
  RenderSystem(Engine& engine, const Screen::Settings& settings);
  ~RenderSystem() override;

  void JoinFrame(Engine& engine);
  // The "events" phase: the display keys.
  void ReadEvents(Engine& engine);
  // The "effects" phase.
  void AdvanceEffects(Engine& engine, float deltaTime);
  // The drawing phases, in their order.
  void Gather(Engine& engine);
  void DrawWorld();
  void Present(Engine& engine);
  void NotifyVisibility();
  // A SceneLoaded notice.
  void OnSceneLoaded();
  // A scene just read, before it is committed: the pictures its objects hold (and those it showed
  // at run time before) become textures now, decoded side by side, so its first frame has them
  // and a damaged one refuses the scene; a run without pixels decodes nothing.
  void PrepareShownPictures(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots);
  // The same for objects made from a template while a scene runs (the frame that makes them
  // may take from the heap; the frame that first shows them should not).
  void PrepareMadePictures(Engine& engine, const GameObject& root);
  bool WriteScreenshot(const std::string& path, std::string& error);
  // Writes the frame being drawn as a PNG once it is finished (a windowed run keeps it for this
  // one frame); the log says where it went, or why not.
  void ScreenshotAfterFrame(std::string path);

  AtlasLibrary& atlases() { return atlases_; }
  Screen& screen() { return *screen_; }
  // Opens the window, if it is wanted and not open yet, and logs which renderer draws; throws
  // StartupError when there is no display.
  void OpenScreen(Engine& engine);
  DebugLines& debugLines() { return debugLines_; }
  void DrawDebugLine(Vec2 a, Vec2 b, Color color) { debugLines_.Add(a, b, color); }

  // What is drawn over the world (the UI, one at a time) takes part in deciding whether the screen
  // changed: in "draw.gather" it gives a digest of what it would paint, and in "draw.ui" it paints
  // only when this frame is drawn.
  void SetOverlayDigest(std::uint64_t digest) { overlayDigest_ = digest; }
  // What draws over the world names the renderers it draws itself (the UI's particles): asked of
  // every renderer added and of those already there. The cameras leave those out; their time
  // still passes in "effects".
  void SetOverlayClaim(std::function<bool(const Renderer&)> claims);
  bool drawsThisFrame() const { return drawsThisFrame_; }

  // A frame that would draw exactly what the screen already shows (a menu nobody touches) is
  // neither drawn nor presented; the window's own events (exposed, resized) and a scene load
  // force a drawing, and so does a second gone by. Benchmarks of drawing turn this off.
  void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  // Copies hidden behind opaque ones drawn later are left out (the default); off, every copy is
  // drawn in full, as tests compare.
  void SetOcclusion(bool on) { occlusion_ = on; }
  // Upright untinted copies at their own size go straight onto the software renderer's pixels
  // (the default); off, SDL draws every one, as tests compare.
  void SetDirectCopies(bool on) { direct_ = on; }
  // Frames left undrawn so far because nothing on the screen changed.
  std::uint64_t unchangedFrames() const { return unchangedFrames_; }

  // The renderer is replaced before the next frame is drawn: every texture (sheets, the overlay's)
  // is dropped while the old one still lives, and each is made again from its picture on first
  // use by the new one. The log names the renderer now in use.
  void RequestRenderer(RendererChoice choice) { requestedRenderer_ = choice; }
  // How many times the renderer was replaced in this run.
  int rendererReplacements() const { return replacements_; }

  void AddRenderer(Renderer& renderer);
  void AddCamera(Camera& camera);
  // The lowest-depth enabled camera, or null.
  Camera* mainCamera() const;

  // What the last frame drew, for benchmarks and tests.
  std::size_t lastQuadCount() const { return lastQuads_; }
  int lastBatchCount() const { return lastBatches_; }
  int lastDirectCopyCount() const { return lastDirect_; }

 private:
  void ApplyDisplaySettings(Engine& engine);
  void ReplaceRenderer(Engine& engine, RendererChoice choice);
  void WriteWantedScreenshot(Engine& engine);
  void SubmitCamera(std::size_t index);
  bool SameAsShown(std::uint64_t overlayDigest);
  void DrawDebugLines(const CameraView& view);
  void Prune();

  std::unique_ptr<Screen> screen_;
  AtlasLibrary atlases_;
  // One list per camera in drawing order: the whole frame is gathered before any pixel is drawn.
  std::vector<DrawList> lists_;
  std::vector<CameraView> views_;
  DebugLines debugLines_;
  std::vector<Ref<Renderer>> renderers_;
  // Beside each renderer, in plain bytes so the visibility pass reads no renderer that did not
  // change: seen by some camera this frame, and what its isVisible() says.
  std::vector<std::uint8_t> inView_, wasVisible_;
  std::vector<Ref<Renderer>> advancing_;  // the renderers whose Advance does something
  std::function<bool(const Renderer&)> overlayClaims_;
  bool renderersGone_ = false;  // some of renderers_ are dead: Prune drops them
  std::vector<Ref<Camera>> cameras_;
  std::vector<Camera*> drawOrder_;
  std::size_t lastQuads_ = 0;
  int lastBatches_ = 0;
  std::uint64_t overlayDigest_ = 0;
  bool drawsThisFrame_ = false;
  bool skipUnchanged_ = true;
  bool occlusion_ = true;
  bool direct_ = true;
  int lastDirect_ = 0;
  bool forceDraw_ = true;
  std::uint64_t shownDigest_ = 0;
  int framesSinceDrawn_ = 0;
  std::uint64_t unchangedFrames_ = 0;
  int defaultLayer_ = -1;  // looked up once: the project table does not change in a run
  bool neverSleep_ = false;
  bool fullscreen_ = false;  // what the window was last set to
  std::string screenshotPath_;  // wanted after this frame, or empty
  bool sleepApplied_ = false;
  std::optional<RendererChoice> requestedRenderer_;
  int replacements_ = 0;
};

}  // namespace eng
