// Cost of drawing a 1280x720 frame with the software renderer: 3,000 sprites and 5,000 particles
// (and each part alone), with the heap allocations a warm frame makes, counted by a replaced
// global operator new (the target is none); beside it the same copies from a bare SDL loop, and
// both run in alternating blocks of frames, so they see the same load, with their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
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

// A mix of the game's own pictures, spread over the whole view: every fifth mirrored, every
// eleventh turned 30 degrees counter-clockwise, in four sorting orders.
const char* const kFrames[] = {"art/hero.json#run_0",  "art/enemy.json#walk_3",       "art/props.json#star_1",
                               "art/props.json#bomb",  "art/effects.json#hit_spark_1", "art/hero.json#idle_2",
                               "art/enemy.json#idle_0", "art/props.json#health_box"};
eng::Vec2 SpriteAt(int i) {
  return {-3.1f + 6.2f * static_cast<float>((i * 37) % 1000) / 1000.0f,
          -1.7f + 3.4f * static_cast<float>((i * 61) % 997) / 997.0f};
}
bool Mirrored(int i) { return i % 5 == 0; }
float Turn(int i) { return i % 11 == 0 ? 30.0f : 0.0f; }

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineConfig config;
  config.contentRoot = RIDGERUN_SOURCE_CONTENT;
  return eng::CreateEngine(config);
}

struct Scene {
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  void Frame() { engine->RunFrame(kStep); }
};

Scene MakeScene(int sprites, int particles) {
  Scene s;
  s.engine = MakeEngine();
  s.render = &s.engine->AddSystem(std::make_unique<eng::RenderSystem>(*s.engine, eng::Screen::Settings{}));
  s.render->SetSkipUnchangedFrames(false);  // the sprites stand still: every frame must still be drawn
  s.engine->CreateObject("Camera").AddComponent<eng::Camera>();
  for (int i = 0; i < sprites; ++i) {
    auto& o = s.engine->CreateObject("sprite");
    const eng::Vec2 at = SpriteAt(i);
    o.localPosition = {at.x, at.y, 0.0f};
    if (Mirrored(i)) o.localScale.x = -1.0f;
    o.localRotation = Turn(i);
    auto& r = o.AddComponent<eng::SpriteRenderer>();
    r.sprite = eng::ResolveSprite(s.render->atlases(), kFrames[i % 8], "bench", "", "sprite");
    r.sortingOrder = i % 4;
  }
  // Ten emitters of 4x4 px squares holding a steady crowd: 500 a second, living one second.
  const int systems = particles > 0 ? 10 : 0;
  for (int i = 0; i < systems; ++i) {
    auto& o = s.engine->CreateObject("emitter");
    o.localPosition = {-2.8f + 0.6f * static_cast<float>(i), -1.0f, 0.0f};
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
  for (int i = 0; i < 120; ++i) s.Frame();  // warm: lists grown, crowds full
  return s;
}

// The same picture drawn by a bare SDL loop: the same sheets, the same 3,000 frames at the same
// places, mirrored ones flipped and turned ones turned about their pivot by SDL_RenderCopyEx, in
// sorting-order passes, then 5,000 untextured 4x4 quads in one SDL_RenderGeometry call (as the
// engine draws particles without a sprite). No engine in the frame: the ratio of the engine's
// frame to this is what the engine adds (or saves). With `mirroredSheets` the mirrored frames are
// copied plainly from mirrored copies of their sheets, made once, as the engine copies them.
class BareLoop {
 public:
  BareLoop(int sprites, int particles, bool mirroredSheets = false)
      : engine_(MakeEngine()), atlases_(engine_->content()) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    for (int i = 0; i < sprites; ++i) {
      eng::Sprite s = eng::ResolveSprite(atlases_, kFrames[i % 8], "bench", "", "sprite");
      const eng::AtlasFrame& f = s.Frame();
      // World units at 200 px a unit around the view's centre; the pivot is measured from the
      // frame's top-left, and a mirrored frame's from its top-right.
      const eng::Vec2 at = SpriteAt(i);
      const float px = 640.0f + at.x * 200.0f, py = 360.0f - at.y * 200.0f;
      const float pivotX = (Mirrored(i) ? 1.0f - f.pivotX : f.pivotX) * static_cast<float>(f.w);
      const float left = std::round(px - pivotX), top = std::round(py - f.pivotY * static_cast<float>(f.h));
      Copy copy{s.atlas->TextureFor(renderer_), SDL_Rect{f.x, f.y, f.w, f.h},
                SDL_FRect{left, top, static_cast<float>(f.w), static_cast<float>(f.h)},
                SDL_FPoint{px - left, py - top}, -static_cast<double>(Turn(i)), Mirrored(i), i % 4};
      if (mirroredSheets && copy.mirrored && copy.angle == 0.0) {
        copy.texture = MirroredSheet(s.atlas->path(), copy.texture);
        copy.src.x = s.atlas->width() - f.x - f.w;
        copy.mirrored = false;
      }
      copies_.push_back(copy);
    }
    for (int i = 0; i < particles; ++i) {
      const float x = static_cast<float>((i * 53) % 1276), y = static_cast<float>((i * 29) % 716);
      const float t = static_cast<float>(i % 100) / 100.0f;  // through a particle's life, as the engine's colours go
      const SDL_Color c{static_cast<Uint8>(255 - 102 * t), static_cast<Uint8>(230 - 102 * t),
                        static_cast<Uint8>(153 - 51 * t), static_cast<Uint8>(255 - 204 * t)};
      const int base = static_cast<int>(vertices_.size());
      for (SDL_FPoint p : {SDL_FPoint{x, y}, SDL_FPoint{x + 4, y}, SDL_FPoint{x + 4, y + 4}, SDL_FPoint{x, y + 4}})
        vertices_.push_back(SDL_Vertex{p, c, SDL_FPoint{0.0f, 0.0f}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
  }
  ~BareLoop() {
    for (auto& [path, texture] : mirrored_) SDL_DestroyTexture(texture);
    atlases_.DropTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  BareLoop(const BareLoop&) = delete;
  BareLoop& operator=(const BareLoop&) = delete;

  void Frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (int order = 0; order < 4; ++order)
      for (const Copy& c : copies_) {
        if (c.order != order) continue;
        if (c.angle == 0.0 && !c.mirrored) {
          SDL_RenderCopyF(renderer_, c.texture, &c.src, &c.dst);
        } else if (c.angle == 0.0) {
          SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
        } else {
          SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, c.angle, &c.centre,
                            c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
      }
    if (!indices_.empty())
      SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    SDL_RenderFlush(renderer_);
  }

 private:
  // The sheet read from its file again and mirrored, as a texture.
  SDL_Texture* MirroredSheet(const std::string& path, SDL_Texture* sheet) {
    for (auto& [made, texture] : mirrored_)
      if (made == path) return texture;
    int w = 0, h = 0;
    SDL_QueryTexture(sheet, nullptr, nullptr, &w, &h);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(renderer_, sheet, nullptr, nullptr, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    mirrored_.emplace_back(path, copy);
    return copy;
  }

  struct Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint centre;
    double angle;
    bool mirrored;
    int order;
  };
  std::unique_ptr<eng::Engine> engine_;  // only for its content files
  eng::AtlasLibrary atlases_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<Copy> copies_;
  std::vector<std::pair<std::string, SDL_Texture*>> mirrored_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

void BM_DrawFrame(benchmark::State& state) {
  Scene s = MakeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t before = alloc_counter::NewCalls();
  std::size_t frames = 0;
  for (auto _ : state) {
    s.Frame();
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

void BM_BareSdlFrame(benchmark::State& state) {
  BareLoop bare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) bare.Frame();
}
BENCHMARK(BM_BareSdlFrame)
    ->ArgNames({"sprites", "particles"})
    ->Args({3000, 5000})
    ->Args({3000, 0})
    ->Args({0, 5000})
    ->Unit(benchmark::kMillisecond);

// Both in one run, ten frames of each in turn: on a shared machine the load moves between two
// separate benchmarks by more than the difference looked for. An iteration is one block of each.
void BM_DrawAgainstBare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int sprites = static_cast<int>(state.range(0)), particles = static_cast<int>(state.range(1));
  Scene ours = MakeScene(sprites, particles);
  BareLoop bare(sprites, particles, state.range(2) != 0);
  for (int i = 0; i < 10; ++i) bare.Frame();
  constexpr int kBlock = 10;
  double oursMs = 0.0, bareMs = 0.0;
  std::int64_t blocks = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) ours.Frame();
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) bare.Frame();
    auto t2 = Clock::now();
    oursMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bareMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++blocks;
  }
  const double frames = static_cast<double>(blocks * kBlock);
  state.counters["ours_ms"] = oursMs / frames;
  state.counters["bare_ms"] = bareMs / frames;
  state.counters["ratio"] = bareMs > 0.0 ? oursMs / bareMs : 0.0;
}
// bare_mirrors:0 is the bare loop flipping with SDL_RenderCopyEx as SDL offers, bare_mirrors:1
// the bare loop copying from mirrored sheets as the engine does (the same copies to the call).
BENCHMARK(BM_DrawAgainstBare)
    ->ArgNames({"sprites", "particles", "bare_mirrors"})
    ->Args({3000, 5000, 0})
    ->Args({3000, 5000, 1})
    ->Args({3000, 0, 0})
    ->Args({3000, 0, 1})
    ->Args({0, 5000, 0})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
