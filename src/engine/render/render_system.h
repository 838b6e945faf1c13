#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug_line_sink.h"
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

// Time for particles in its own phase; then the drawing phase: every camera (low depth first)
// draws the renderers in its view sorted by layer and order, then the debug lines; then
// visibility notices. Keys:
// F11 or Alt+Enter toggle fullscreen, F3 shows the debug lines.
class RenderSystem : public Subsystem, public DebugLineSink {
 public:
  RenderSystem(Engine& engine, const Screen::Settings& settings);
  ~RenderSystem() override;

  void ReadEvents(Engine& engine) override;
  void AdvanceEffects(Engine& engine, float deltaTime) override;
  void Draw(Engine& engine) override;
  bool WriteScreenshot(const std::string& path, std::string& error) override;
  // Writes the frame being drawn as a PNG once it is finished (a windowed run keeps it for this
  // one frame); the log says where it went, or why not.
  void ScreenshotAfterFrame(std::string path);

  AtlasLibrary& atlases() { return atlases_; }
  Screen& screen() { return *screen_; }
  DebugLines& debugLines() { return debugLines_; }
  void DrawDebugLine(Vec2 a, Vec2 b, Color color) { debugLines_.Add(a, b, color); }
  // The physics debug drawer's lines (ground rays, colliders) arrive here.
  void DrawLine(const DebugLine& line) override { debugLines_.Add(line.from, line.to, line.color); }

  // Drawn over the world after every camera, before the frame is shown (the UI). One at a time.
  // It gets a null target in a run that draws no pixels.
  using Overlay = std::function<void(SDL_Renderer*)>;
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  void AddRenderer(Renderer& renderer);
  void AddCamera(Camera& camera);
  // The lowest-depth enabled camera, or null.
  Camera* mainCamera() const;

  // What the last frame drew, for benchmarks and tests.
  std::size_t lastQuadCount() const { return lastQuads_; }
  int lastBatchCount() const { return lastBatches_; }

 private:
  void ApplyDisplaySettings(Engine& engine);
  void WriteWantedScreenshot(Engine& engine);
  void DrawCamera(Camera& camera);
  void DrawDebugLines(const CameraView& view);
  void NotifyVisibility();
  void Prune();

  std::unique_ptr<Screen> screen_;
  AtlasLibrary atlases_;
  DrawList drawList_;
  DebugLines debugLines_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Camera*> drawOrder_;
  std::size_t lastQuads_ = 0;
  int lastBatches_ = 0;
  Overlay overlay_;
  int defaultLayer_ = -1;  // looked up once: the project table does not change in a run
  bool neverSleep_ = false;
  bool fullscreen_ = false;  // what the window was last set to
  std::string screenshotPath_;  // wanted after this frame, or empty
  bool sleepApplied_ = false;
};

}  // namespace eng
