#include "game/level/parallax_controller.h"
#include "render_fixture.h"

namespace {

// A camera the test moves by hand in its per-frame update, as a follower would, and a parallax
// controller over four one-object layers.
class Mover : public eng::Component {
 public:
  float step = 0.0f;
  void Update() override {
    auto p = gameObject().localPosition;
    gameObject().localPosition = {p.x + step, p.y, p.z};
  }
};

class ParallaxTest : public RenderFixture {
 public:
  void SetUp() override {
    RenderFixture::SetUp();
    mover = &cameraObject->AddComponent<Mover>();
    eng::GameObject& o = engine->CreateObject("Parallax");
    parallax = &o.AddComponent<game::ParallaxController>();
    parallax->myCamera = cameraObject;
    const char* names[4] = {"clouds", "near", "far", "fore"};
    for (int i = 0; i < 4; ++i) {
      layers[i] = &engine->CreateObject(names[i]);
      layers[i]->localPosition = {float(i), 0.5f * i, 0.0f};
    }
    parallax->clouds = {layers[0]};
    parallax->nearHills = {layers[1]};
    parallax->farHills = {layers[2]};
    parallax->foregroundLayel = {layers[3]};
  }
  void Factors(float clouds, float near, float far, float fore) {
    parallax->cloudLayerSpeedModifier = clouds;
    parallax->nearHillLayerSpeedModifier = near;
    parallax->farHillLayerSpeedModifier = far;
    parallax->foregroundLayelModifier = fore;
  }

  Mover* mover = nullptr;
  game::ParallaxController* parallax = nullptr;
  eng::GameObject* layers[4] = {};
};

TEST_F(ParallaxTest, EachLayerMovesByMinusItsFactorTimesTheCameraMove) {
  Factors(0.0f, -1.0f, -0.5f, 0.25f);
  Frame();  // the start step takes the camera's place
  mover->step = 0.1f;
  Frame(10);  // the camera moves 1 unit right
  EXPECT_NEAR(cameraObject->position().x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(layers[0]->position().x, 0.0f);          // factor 0: fixed in the world
  EXPECT_NEAR(layers[1]->position().x, 1.0f + 1.0f, 1e-5f);  // -1: rides with the camera
  EXPECT_NEAR(layers[2]->position().x, 2.0f + 0.5f, 1e-5f);  // drifts at half speed
  EXPECT_NEAR(layers[3]->position().x, 3.0f - 0.25f, 1e-5f); // passes faster than the world
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(layers[i]->position().y, 0.5f * i);
}

TEST_F(ParallaxTest, AStillCameraMovesNothingWhateverTheFactors) {
  Factors(3.0f, -1.0f, -0.5f, 7.0f);
  Frame(20);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(layers[i]->position().x, float(i));
}

TEST_F(ParallaxTest, EmptyLayersAndGoneObjectsAreSkipped) {
  Factors(-1.0f, -1.0f, -1.0f, -1.0f);
  parallax->clouds.clear();
  engine->Destroy(*layers[1]);
  Frame();
  mover->step = 0.5f;
  Frame(2);
  EXPECT_NEAR(layers[2]->position().x, 2.0f + 1.0f, 1e-5f);
}

TEST_F(RenderFixture, CameraFollowsPastTheDeadZoneAndStaysInsideTheBounds) {
  eng::GameObject& hero = engine->CreateObject("hero");
  camera->target = &hero;
  camera->deadZone = {0.5f, 0.25f};
  camera->useBounds = true;
  camera->boundsMin = {-5.0f, -2.0f};
  camera->boundsMax = {20.0f, 4.0f};
  hero.localPosition = {-4.0f, 0.0f, 0.0f};
  Frame();  // the start step snaps onto the target, kept inside the bounds: x >= -5 + 3.2
  EXPECT_NEAR(cameraObject->position().x, -1.8f, 1e-5f);
  EXPECT_NEAR(cameraObject->position().y, 0.0f, 1e-5f);
  struct Case {
    eng::Vec2 hero, camera;
  } cases[] = {
      {{-1.5f, 0.2f}, {-1.8f, 0.0f}},     // inside the dead zone: no move
      {{0.0f, 0.0f}, {-0.5f, 0.0f}},      // stays 0.5 behind the target
      {{5.0f, 1.0f}, {4.5f, 0.75f}},
      {{30.0f, 9.0f}, {16.8f, 2.2f}},     // clamped: 20 - 3.2 and 4 - 1.8
      {{-30.0f, -9.0f}, {-1.8f, -0.2f}},  // and -5 + 3.2, -2 + 1.8
  };
  for (const auto& c : cases) {
    hero.localPosition = {c.hero.x, c.hero.y, 0.0f};
    Frame();
    EXPECT_NEAR(cameraObject->position().x, c.camera.x, 1e-4f) << c.hero.x;
    EXPECT_NEAR(cameraObject->position().y, c.camera.y, 1e-4f) << c.hero.x;
  }
}

TEST_F(RenderFixture, ShakeMovesTheViewNotTheCameraAndFadesInGameTime) {
  Frame();
  camera->Shake(0.1f, 0.5f);
  Frame();
  EXPECT_TRUE(camera->shaking());
  EXPECT_EQ(cameraObject->position(), (eng::Vec3{}));
  eng::Vec2 offset = camera->ShakeOffset();
  EXPECT_GT(std::fabs(offset.x) + std::fabs(offset.y), 0.0f);
  EXPECT_LE(std::fabs(offset.x), 0.1f);
  engine->time().timeScale = 0.0f;
  Frame(60);
  EXPECT_TRUE(camera->shaking());
  engine->time().timeScale = 1.0f;
  Frame(31);
  EXPECT_FALSE(camera->shaking());
  EXPECT_EQ(camera->ShakeOffset(), (eng::Vec2{}));
}

}  // namespace
