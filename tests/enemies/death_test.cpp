#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/death_behavior.h"
#include "support/test_engine.h"

namespace {

using game::DeathBehavior;

// A dying enemy with a body sprite, a gun sprite under it and a hidden sprite that stays out.
class DeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine("");
    engine->project().AddLayer("Enemy");
    engine->project().AddLayer("Enemy_Dead");
    enemy = &engine->CreateObject("enemy");
    enemy->SetLayer(engine->project().LayerIndex("Enemy"));
    eng::GameObject& body = engine->CreateObject("Body", enemy);
    body.SetLayer(enemy->layer());
    sprites.push_back(&body.AddComponent<eng::SpriteRenderer>());
    sprites.push_back(&engine->CreateObject("Gun", &body).AddComponent<eng::SpriteRenderer>());
    eng::GameObject& hidden = engine->CreateObject("Hidden", &body);
    hidden.AddComponent<eng::SpriteRenderer>();
    hidden.SetActive(false);
    death = &enemy->AddComponent<DeathBehavior>();
    death->_transform = &body;
    death->time_before_start_disappearing = 0.5f;
    death->blink_time = 0.25f;
    testing_support::RunFrames(*engine, 1);
  }

  // "on", "off" or "mixed" for the listed sprites, sampled at the end of each frame.
  std::string Look() const {
    int on = 0;
    for (auto* s : sprites) on += s->enabled();
    return on == static_cast<int>(sprites.size()) ? "on" : on == 0 ? "off" : "mixed";
  }

  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* enemy = nullptr;
  std::vector<eng::SpriteRenderer*> sprites;
  DeathBehavior* death = nullptr;
};

TEST_F(DeathTest, OnlyTheActiveSpritesUnderTheRootAreListed) {
  EXPECT_EQ(death->Enemy_Dead_LayerID, engine->project().LayerIndex("Enemy_Dead"));
  ASSERT_EQ(death->_render.size(), 2u);
  EXPECT_EQ(death->_render[0].get(), sprites[0]);
  EXPECT_EQ(death->_render[1].get(), sprites[1]);
}

TEST_F(DeathTest, MovesToTheDeadLayerBlinksFourPhasesAndIsDeactivatedVisible) {
  const int bodyLayer = enemy->FindChild("Body")->layer();
  death->OnDead();
  EXPECT_EQ(enemy->layer(), death->Enemy_Dead_LayerID);
  EXPECT_EQ(enemy->FindChild("Body")->layer(), bodyLayer) << "children keep their layers";

  // 0.5 s shown, then off, on, off, on for 0.25 s each, then gone: 1.5 s in all.
  std::vector<std::pair<double, std::string>> phases;
  const double start = engine->time().time;
  while (enemy->activeSelf() && engine->time().time - start < 3.0) {
    testing_support::RunFrames(*engine, 1);
    const std::string look = Look();
    if (phases.empty() || phases.back().second != look) phases.emplace_back(engine->time().time - start, look);
  }
  ASSERT_FALSE(enemy->activeSelf());
  const std::vector<std::string> want = {"on", "off", "on", "off", "on"};
  ASSERT_EQ(phases.size(), want.size());
  const double began[] = {0.0, 0.5, 0.75, 1.0, 1.25};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(phases[i].second, want[i]);
    if (i > 0) {
      EXPECT_NEAR(phases[i].first, began[i], 1.5 / 60.0) << i;
    }
  }
  EXPECT_NEAR(engine->time().time - start, 1.5, 1.5 / 60.0);
  EXPECT_EQ(Look(), "on") << "it ends visible";
}

// A machine that enters its dead state a second time (a hurt reaction still pending at the death
// leads back through "hurt" into "dead") starts no second blinking: one sequence, ended on time.
TEST_F(DeathTest, ASecondDeathDuringTheBlinkingChangesNothing) {
  death->OnDead();
  const double start = engine->time().time;
  testing_support::RunFrames(*engine, 18);  // 0.3 s: still shown, before the first blink
  ASSERT_EQ(Look(), "on");
  death->OnDead();
  std::string seen;
  while (enemy->activeSelf() && engine->time().time - start < 3.0) {
    testing_support::RunFrames(*engine, 1);
    if (seen.empty() || seen.back() != Look()[1]) seen += Look()[1];  // 'n' on, 'f' off
  }
  EXPECT_FALSE(enemy->activeSelf());
  EXPECT_NEAR(engine->time().time - start, 1.5, 1.5 / 60.0);
  EXPECT_EQ(seen, "nfnfn") << "one blinking, not two overlapping";
}

TEST_F(DeathTest, ListingTheSpritesTwiceBlinksTheSame) {
  death->FillRender();
  ASSERT_EQ(death->_render.size(), 4u);
  death->RenderOff();
  EXPECT_EQ(Look(), "off");
  death->RenderOn();
  EXPECT_EQ(Look(), "on");
}

}  // namespace
