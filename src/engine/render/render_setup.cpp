/*
 * Start-up code for rendering, in two separate steps. RegisterRenderTypes ties text names to
 * member pointers, so the registry can reach component fields, live state and operations by name.
 * InstallRender settles which renderer to ask for, then builds the RenderSystem and gives it to
 * the engine.
 */
#include "engine/render/render_setup.h"

#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer_choice.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {
// Every particle is kept and drawn: a few thousand at most.
constexpr Range kParticleCount{0, 10000};
// Half the view's height in world units; zero or past a few thousand, the tile drawing covers
// no tile or more than an int can count.
constexpr Range kCameraSize{0.01, 1000};
}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
  // The sorting fields are listed once here, and the two drawable types below name Renderer as
  // their Base. A sortingLayer whose index is negative is drawn in the project's default layer.
  registry.Component<Renderer>("Renderer")
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder);
  registry.Component<SpriteRenderer>("SpriteRenderer")
      .Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  // A plain value held in ParticleSystem's bursts, not a component. The range bounds each count by
  // itself: two bursts of 10000 both fit it, though together they ask for 20000.
  registry.Struct<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count, kParticleCount);
  registry.Component<ParticleSystem>("ParticleSystem")
      .Base<Renderer>()
      .State([](const ParticleSystem& p, const WriteContext&) {
        // Read through methods at the time of asking, so these three describe the running effect
        // and are kept apart from the fields that configure it.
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
  // Cameras draw in order of rising depth, and only the first one's backgroundColor clears the
  // frame: with enabled cameras at depths 0 and 5, the colour of the one at 5 is not used.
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

RenderSystem& InstallRender(Engine& engine, const RenderSetup& setup) {
  // Work on a copy, since setup is const; whatever renderer setup.screen carried is overwritten
  // next. A non-empty command line choice keeps the project's setting from being read at all, so
  // "auto" there overrides "software" in the project, and a word that does not parse also ends as
  // Auto.
  Screen::Settings settings = setup.screen;
  // The command line's choice over the project's.
  settings.renderer = setup.renderer.empty() ? ReadRendererSetting(engine.project())
                                             : ParseRendererChoice(setup.renderer).value_or(RendererChoice::Auto);
  // The engine takes ownership and the caller gets a reference. RenderSystem's constructor passes
  // engine.content() to its atlas library, so the content must be in place before this call.
  return engine.AddSystem(std::make_unique<RenderSystem>(engine, settings));
}

}  // namespace eng
