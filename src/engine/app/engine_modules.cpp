#include "engine/app/engine_modules.h"

#include "engine/anim/anim_setup.h"
#include "engine/app/app_options.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_setup.h"
#include "engine/content/content_files.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_setup.h"
#include "engine/physics/physics_setup.h"
#include "engine/render/render_setup.h"
#include "engine/render/render_system.h"
#include "engine/storage/storage_setup.h"
#include "engine/tiled/tiled_setup.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_setup.h"

namespace eng {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterRenderTypes(registry);
  RegisterTiledTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
}

std::unique_ptr<Engine> CreateEngine(const EngineConfig& config) {
  auto engine = std::make_unique<Engine>(config);
  InstallContent(*engine, config.contentRoot);
  InstallStorage(*engine, config.dataDir);
  return engine;
}

void InstallEngineModules(Engine& engine, const AppOptions& options, std::unique_ptr<AudioOutput> soundOutput) {
  engine.content().variants().touch = TouchControlsOn(options);
  InputSetup input;
  input.readPlatformEvents = !options.headless;
  input.mouseAsFinger = options.phone;
  input.script = options.inputScript;
  input.record = options.recordInput;
  InstallInput(engine, input);
  // A phone's view is as wide as its screen, so the canvases reach its real edges.
  const Vec2 view{static_cast<float>(Screen::ViewWidth(options.phone)), static_cast<float>(Screen::kViewHeight)};
  InstallUi(engine, TouchControlsOn(options), options.phone ? kSimulatedPhoneSafeArea : SafeArea{}, view);
  InstallPhysics(engine);
  InstallTiled(engine);
  InstallAnimation(engine);

  RenderSetup drawing;
  drawing.screen.headless = options.headless;
  drawing.screen.phone = options.phone;
  // Windowed runs keep each frame only when a screenshot is wanted; headless ones blend pixels
  // only when someone looks at them, which is most of a headless frame's cost.
  drawing.screen.captureFrames = !options.screenshot.empty();
  drawing.screen.pixels = options.pixels || !options.screenshot.empty();
  drawing.renderer = options.renderer;
  RenderSystem& render = InstallRender(engine, drawing);
  // Fingers land in window coordinates; the letterboxed view may be narrower than the window.
  if (Input* input = engine.system<Input>()) {
    input->SetLogicalSize(view);
    const Screen* view = &render.screen();
    input->SetTouchMapper([view](float nx, float ny) { return view->ViewPointFromWindow(nx, ny); });
  }

  if (soundOutput) {
    InstallAudio(engine, std::move(soundOutput));
    return;
  }
  // A headless run keeps a fixed step of 1/60 s: room for the whole capture when its length is known.
  const double captureSeconds = options.headless && options.frames ? static_cast<double>(*options.frames) / 60.0 : 0.0;
  InstallAudio(engine, options.headless, !options.audioOut.empty(), captureSeconds);
}

}  // namespace eng
