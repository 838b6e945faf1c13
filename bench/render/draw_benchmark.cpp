// Cost of drawing a 1280x720 frame with the software renderer: 3,000 sprites and 5,000 particles
// (and each part alone), with the heap allocations a warm frame makes, counted by a replaced
// global operator new (the target is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/engine_modules.h"
#include "engine/core/engine.h"
#include "engine/render/atlas_library.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Scene {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
};

Scene MakeScene(int sprites, int particles) {
  Scene s;
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  s.engine = eng::CreateEngine(config);
  s.render = &s.engine->AddSystem(std::make_unique<eng::RenderSystem>(*s.engine, eng::Screen::Settings{}));
  s.render->SetSkipUnchangedFrames(false);  // the sprites stand still: every frame must still be drawn
  s.engine->CreateObject("Camera").AddComponent<eng::Camera>();

  // A mix of the game's own pictures, spread over the whole view, some mirrored and turned.
  const char* frames[] = {"art/hero.json#run_0",  "art/enemy.json#walk_3",   "art/props.json#star_1",
                          "art/props.json#bomb",  "art/effects.json#hit_spark_1", "art/hero.json#idle_2",
                          "art/enemy.json#idle_0", "art/props.json#health_box"};
  for (int i = 0; i < sprites; ++i) {
    auto& o = s.engine->CreateObject("sprite");
    o.localPosition = {-3.1f + 6.2f * ((i * 37) % 1000) / 1000.0f, -1.7f + 3.4f * ((i * 61) % 997) / 997.0f, 0.0f};
    if (i % 5 == 0) o.localScale.x = -1.0f;
    if (i % 11 == 0) o.localRotation = 30.0f;
    auto& r = o.AddComponent<eng::SpriteRenderer>();
    r.sprite = eng::ResolveSprite(s.render->atlases(), frames[i % 8], "bench", "", "sprite");
    r.sortingOrder = i % 4;
  }
  // Ten emitters of 4x4 px squares holding a steady crowd: 500 a second, living one second.
  const int systems = particles > 0 ? 10 : 0;
  for (int i = 0; i < systems; ++i) {
    auto& o = s.engine->CreateObject("emitter");
    o.localPosition = {-2.8f + 0.6f * i, -1.0f, 0.0f};
    auto& ps = o.AddComponent<eng::ParticleSystem>();
    ps.maxParticles = particles / systems;
    ps.rateOverTime = static_cast<float>(particles / systems) * 1.2f;
    ps.lifetimeMin = ps.lifetimeMax = 1.0f;
    ps.speedMin = 0.3f;
    ps.speedMax = 1.5f;
    ps.spread = 45.0f;
    ps.gravity = 0.5f;
    ps.sizeMin = ps.sizeMax = 0.02f;
    ps.startColor = {1.0f, 0.9f, 0.6f, 1.0f};
    ps.endColor = {0.6f, 0.5f, 0.4f, 0.2f};
    ps.sortingOrder = 10;
  }
  for (int i = 0; i < 120; ++i) s.engine->RunFrame(kStep);  // warm: lists grown, crowds full
  return s;
}

void BM_DrawFrame(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t before = alloc_counter::NewCalls();
  std::size_t frames = 0;
  for (auto _ : state) {
    s.engine->RunFrame(kStep);
    ++frames;
  }
  std::uint64_t made = alloc_counter::NewCalls() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.counters["quads"] = static_cast<double>(s.render->lastQuadCount());
  state.counters["batches"] = static_cast<double>(s.render->lastBatchCount());
}
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"sprites", "particles"})
    ->Args({3000, 5000})
    ->Args({3000, 0})
    ->Args({0, 5000})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);


// The same picture drawn by a bare SDL loop: the same sheets, the same 3,000 frames at the same
// places (mirrored and turned ones through SDL_RenderCopyEx), in sorting-order passes, and 5,000
// 4x4 quads in one SDL_RenderGeometry call. No engine in the frame: the ratio of BM_DrawFrame to
// this is what the engine adds (or saves).
void BM_BareSdlFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0)), particles = static_cast<int>(state.range(1));
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  std::unique_ptr<eng::Engine> made = eng::CreateEngine(config);
  eng::Engine& engine = *made;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  eng::AtlasLibrary atlases(engine.content());
  const char* frames[] = {"art/hero.json#run_0",  "art/enemy.json#walk_3",   "art/props.json#star_1",
                          "art/props.json#bomb",  "art/effects.json#hit_spark_1", "art/hero.json#idle_2",
                          "art/enemy.json#idle_0", "art/props.json#health_box"};
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    bool mirrored;
    int order;
  };
  std::vector<Copy> copies;
  for (int i = 0; i < sprites; ++i) {
    eng::Sprite s = eng::ResolveSprite(atlases, frames[i % 8], "bench", "", "sprite");
    const eng::AtlasFrame& f = s.Frame();
    // Same place as the engine's scene: world units at 200 px a unit around the view's centre.
    float x = -3.1f + 6.2f * ((i * 37) % 1000) / 1000.0f, y = -1.7f + 3.4f * ((i * 61) % 997) / 997.0f;
    float left = std::round(640.0f + x * 200.0f - f.pivotX * f.w), top = std::round(360.0f - y * 200.0f - f.pivotY * f.h);
    copies.push_back(Copy{s.atlas->TextureFor(renderer), SDL_Rect{f.x, f.y, f.w, f.h},
                          SDL_FRect{left, top, static_cast<float>(f.w), static_cast<float>(f.h)}, i % 11 == 0 ? 30.0 : 0.0,
                          i % 5 == 0, i % 4});
  }
  SDL_Texture* white = eng::ResolveSprite(atlases, "art/effects.json#square", "bench", "", "sprite").atlas->TextureFor(renderer);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < particles; ++i) {
    float x = static_cast<float>((i * 53) % 1280), y = static_cast<float>((i * 29) % 720);
    SDL_Color c{255, 230, 153, static_cast<Uint8>(50 + i % 200)};
    int base = static_cast<int>(vertices.size());
    for (SDL_FPoint p : {SDL_FPoint{x, y}, SDL_FPoint{x + 4, y}, SDL_FPoint{x + 4, y + 4}, SDL_FPoint{x, y + 4}})
      vertices.push_back(SDL_Vertex{p, c, SDL_FPoint{0.5f, 0.5f}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int order = 0; order < 4; ++order)
      for (const Copy& c : copies) {
        if (c.order != order) continue;
        if (c.angle == 0.0 && !c.mirrored) {
          SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
        } else {
          SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr,
                            c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
      }
    if (!indices.empty()) {
      SDL_RenderGeometry(renderer, white, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
      SDL_SetTextureColorMod(white, 255, 255, 255);
      SDL_SetTextureAlphaMod(white, 255);
    }
    SDL_RenderFlush(renderer);
  }
  atlases.DropTextures();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_BareSdlFrame)
    ->ArgNames({"sprites", "particles"})
    ->Args({3000, 5000})
    ->Args({3000, 0})
    ->Args({0, 5000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
