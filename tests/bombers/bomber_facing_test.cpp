#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/combat/bomber_controller.h"
#include "game/combat/bomber_spawner.h"
#include "support/argb_picture.h"
#include "support/test_engine.h"

namespace {

// Two colours of the bomber's picture that nothing else in bomber_test shows: its fuselage and
// the red cone of its propeller, at the nose.
constexpr std::uint32_t kFuselage = 0xFF6E7F4A;
constexpr std::uint32_t kNoseCone = 0xFFD84A3A;

struct Seen {
  int fuselage = 0, nose = 0;
  double fuselageX = 0, noseX = 0;  // mean column of each
};

Seen Look(SDL_Surface* frame) {
  Seen s;
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) {
      if (row[x] == kFuselage) ++s.fuselage, s.fuselageX += x;
      if (row[x] == kNoseCone) ++s.nose, s.noseX += x;
    }
  }
  if (s.fuselage > 0) s.fuselageX /= s.fuselage;
  if (s.nose > 0) s.noseX /= s.nose;
  return s;
}

// The shipped bomber_test level, a bomber sent in from either side close to the hero so the
// camera sees it: in the frame drawn, its nose points the way it flies.
TEST(BomberLooks, ABomberFliesNoseFirstFromEitherSide) {
  for (const float offset : {0.9f, -0.6f}) {
    auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
    ASSERT_TRUE(engine->LoadSceneNow("bomber_test", &error)) << error;
    testing_support::RunFrames(*engine, 1);
    auto* spawner = engine->FindObject("Bombers")->GetComponent<game::BomberSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->dist_offset = {offset};
    spawner->DoEvent();  // well before the level's own first bomber
    const game::BomberController* flying = nullptr;
    for (eng::GameObject* o : engine->objects()) {
      if (auto* b = o->GetComponent<game::BomberController>(); b != nullptr && o->activeSelf()) flying = b;
    }
    ASSERT_NE(flying, nullptr);
    const game::BomberController& bomber = *flying;
    const float startX = bomber._transform->position().x;
    testing_support::RunFrames(*engine, 6);
    const bool fliesLeft = bomber._transform->position().x < startX;
    EXPECT_EQ(fliesLeft, offset > 0.0f) << "it flies toward the hero";

    const std::string path = testing::TempDir() + "bomber_facing.png";
    std::string why;
    ASSERT_TRUE(engine->system<eng::RenderSystem>()->WriteScreenshot(path, why)) << why;
    SDL_Surface* frame = testing_support::LoadArgb(path);
    ASSERT_NE(frame, nullptr) << path;
    const Seen seen = Look(frame);
    SDL_FreeSurface(frame);
    ASSERT_GT(seen.fuselage, 500) << "offset " << offset << ": the bomber is in view";
    ASSERT_GT(seen.nose, 4) << "offset " << offset << ": its nose is in view";
    if (fliesLeft) {
      EXPECT_LT(seen.noseX, seen.fuselageX) << "flying left, the nose is on the left";
    } else {
      EXPECT_GT(seen.noseX, seen.fuselageX) << "flying right, the nose is on the right";
    }
  }
}

}  // namespace
