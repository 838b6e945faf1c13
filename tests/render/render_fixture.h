#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

// A headless engine over the game's own content with only the drawing subsystem installed, and a
// camera at the origin showing the default 3.6 units.
class RenderFixture : public ::testing::Test {
 public:
  void SetUp() override { Build(1); }

  void Build(std::uint64_t seed) {
    engine.reset();
    engine = testing_support::MakeEngine(RIDGERUN_SOURCE_CONTENT, "", seed);
    render = &engine->AddSystem(std::make_unique<eng::RenderSystem>(*engine, eng::Screen::Settings{}));
    cameraObject = &engine->CreateObject("Camera");
    camera = &cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  }

  eng::Sprite SpriteOf(const std::string& sheet, const std::string& frame) {
    eng::Sprite s = eng::ResolveSprite(render->atlases(), sheet + "#" + frame, "test", "", "sprite");
    return s;
  }

  eng::SpriteRenderer& AddSprite(const std::string& name, eng::Sprite sprite, eng::Vec2 at, int order = 0) {
    eng::GameObject& o = engine->CreateObject(name);
    o.localPosition = {at.x, at.y, 0.0f};
    auto& r = o.AddComponent<eng::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
  }

  void Frame(int n = 1) { testing_support::RunFrames(*engine, n); }
  std::uint32_t Pixel(int x, int y) const { return render->screen().PixelAt(x, y); }

  // The sheet's own pixels, decoded once per test program (the atlas keeps none once drawn).
  static SDL_Surface* SheetPixels(const eng::TextureAtlas& atlas) {
    struct Free {
      void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    static std::map<std::string, std::unique_ptr<SDL_Surface, Free>> sheets;
    auto& kept = sheets[atlas.path()];
    if (!kept) kept.reset(atlas.ReadPixels());
    return kept.get();
  }

  // The sheet's own pixel, as ARGB.
  static std::uint32_t SheetPixel(const eng::Sprite& s, int x, int y) {
    SDL_Surface* img = SheetPixels(*s.atlas);
    const auto& f = s.Frame();
    return static_cast<const std::uint32_t*>(img->pixels)[(f.y + y) * (img->pitch / 4) + f.x + x];
  }

  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;
  eng::GameObject* cameraObject = nullptr;
  eng::Camera* camera = nullptr;
};
