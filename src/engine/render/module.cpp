#include "engine/app/app_options.h"
#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"

namespace eng {

namespace {
// Every particle is kept and drawn: a few thousand at most.
constexpr Range kParticleCount{0, 10000};
// Half the view's height in world units; zero or past a few thousand, the tile drawing covers
// no tile or more than an int can count.
constexpr Range kCameraSize{0.01, 1000};
}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Component<Renderer>("Renderer")
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder);
  registry.Component<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  registry.Struct<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count, kParticleCount);
  registry.Component<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .State([](const ParticleSystem& p, const WriteContext&) {
        return Json{{"playing", p.isPlaying()}, {"emitting", p.isEmitting()}, {"liveParticles", p.particleCount()}};
      })
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("rateOverTime", &ParticleSystem::rateOverTime, kParticleCount)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
      .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
      .Field("speedMin", &ParticleSystem::speedMin)
      .Field("speedMax", &ParticleSystem::speedMax)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("emitRadius", &ParticleSystem::emitRadius)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("sizeMin", &ParticleSystem::sizeMin)
      .Field("sizeMax", &ParticleSystem::sizeMax)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles, kParticleCount);
  registry.Component<TileLayerRenderer>("TileLayerRenderer")
      .Base<Renderer>()
      .Field("color", &TileLayerRenderer::color)
      .Field("useLayerOrder", &TileLayerRenderer::useLayerOrder);
  registry.Component<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize, kCameraSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("target", &Camera::target)
      .Field("targetOffset", &Camera::targetOffset)
      .Field("deadZone", &Camera::deadZone)
      .Field("useBounds", &Camera::useBounds)
      .Field("boundsMin", &Camera::boundsMin)
      .Field("boundsMax", &Camera::boundsMax)
      .Field("shakeAmplitude", &Camera::shakeAmplitude)
      .Field("shakeDuration", &Camera::shakeDuration)
      .Operation("Shake", &Camera::ShakeWithSettings)
      .Operation("SnapToTarget", &Camera::SnapToTarget);
}

// Headless runs draw on an offscreen surface with the software renderer, so frames are exact and
// the same on every machine, and only when pixels are wanted: most of a headless frame's cost is
// blending pixels nobody looks at. Windowed runs keep each frame only when a screenshot is wanted.
void InstallRender(Engine& engine, const AppOptions& options) {
  Screen::Settings settings;
  settings.headless = options.headless;
  settings.phone = options.phone;
  settings.captureFrames = !options.screenshot.empty();
  settings.pixels = options.pixels || !options.screenshot.empty();
  settings.renderer = options.renderer.empty() ? ReadRendererSetting(engine.project())
                                               : ParseRendererChoice(options.renderer).value_or(RendererChoice::Auto);
  RenderSystem& render = engine.AddSystem(std::make_unique<RenderSystem>(engine, settings));
  if (DebugDraw* debug = engine.system<DebugDraw>()) debug->SetSink(&render);
  // Fingers land in window coordinates; the letterboxed view may be narrower than the window.
  if (Input* input = engine.system<Input>()) {
    const Screen* screen = &render.screen();
    input->SetTouchMapper([screen](float nx, float ny) { return screen->ViewPointFromWindow(nx, ny); });
  }
}

}  // namespace eng
