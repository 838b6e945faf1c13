/*
 * Checks how platform templates are drawn for a height level, from the builder's own lists and
 * from the shared set it refers to, and that content fills the builder's fields. SetUp writes a
 * small content tree to a temporary directory, loads its one scene and keeps the builder found
 * there. Draws wraps both sources in the same signature, so one test body runs on each. Copies of
 * the engine's random generator, taken before a call, tell afterwards whether the call drew a
 * number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/content/project_settings.h"
#include "game/level/plt_test.h"
#include "game/level/scen_builder.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace game {
struct ScenBuilderAccess {
  static eng::TemplateRef GetPlatform(ScenBuilder& b, ScenBuilder::HEIGHT_LEVEL level) { return b.GetPlatform(level); }
};
}  // namespace game

namespace {

using game::Plt_test;
using game::ScenBuilder;
using Level = ScenBuilder::HEIGHT_LEVEL;

// Level 1 holds one platform, level 2 two, level 3 none, level 4 the first again.
constexpr const char* kLists = R"("height_level_1": ["templates/low.json"],
  "height_level_2": ["templates/low.json", "templates/high.json"],
  "height_level_4": ["templates/low.json"])";

class LevelBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("content/project.json", R"({"tags": ["Untagged"], "layers": ["Default", "Ground"]})");
    dir_.Write("content/templates/low.json", R"({"object": {"name": "Low"}})");
    dir_.Write("content/templates/high.json", R"({"object": {"name": "High"}})");
    // The same list text goes into this set and into the builder's component below, so a
    // difference between the two draws comes from their code and not from their data.
    dir_.Write("content/assets/sets.json", std::string(R"({"type": "Plt_test", )") + kLists + "}");
    dir_.Write("content/scenes/built.json", std::string(R"({"objects": [{"name": "Builder", "components": [
      {"type": "ScenBuilder", "_sets": "assets/sets.json", "winZone": "templates/high.json", "dist": 2.5,
       "count": 4, "_enemyGroundCheck": ["Ground"], "_current_level": "LEVEL_3", )") + kLists + "}]}]}");
    engine_ = testing_support::MakeEngine(dir_.File("content"));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("built", &error)) << error;
    builder_ = engine_->FindObject("Builder")->GetComponent<ScenBuilder>();
    ASSERT_NE(builder_, nullptr);
    // Draws calls through _sets, so a reference that did not load has to stop the test here; a
    // fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(builder_->_sets);
  }

  // The builder's own lists and the shared set draw alike; every case runs on both.
  std::vector<std::pair<const char*, std::function<eng::TemplateRef(Level)>>> Draws() {
    return {{"builder", [this](Level l) { return game::ScenBuilderAccess::GetPlatform(*builder_, l); }},
            {"set", [this](Level l) { return builder_->_sets->GetPlatform(l, engine_->random()); }}};
  }

  // True when the engine's generator is where `before` is: nothing was drawn since.
  bool NothingDrawnSince(eng::Random before) { return before.NextU32() == eng::Random(engine_->random()).NextU32(); }

  // Members are destroyed in reverse order, so the engine goes before the directory its content
  // lies in. The builder belongs to the engine and is not deleted here.
  testing_support::TempDir dir_;
  std::unique_ptr<eng::Engine> engine_;
  ScenBuilder* builder_ = nullptr;
};

TEST_F(LevelBuilderTest, ALevelDrawsOnlyFromItsOwnListAndReachesEveryTemplate) {
  for (auto& [who, draw] : Draws()) {
    SCOPED_TRACE(who);
    for (Level single : {Level::LEVEL_1, Level::LEVEL_4}) {
      for (int i = 0; i < 20; ++i) {
        eng::TemplateRef t = draw(single);
        ASSERT_TRUE(t);
        EXPECT_EQ(t.path, "templates/low.json") << "a list of one always gives that one";
      }
    }
    std::set<std::string> seen;
    // If both templates are equally likely, the chance that 100 draws miss one of them is 2 in
    // 2^100, so a failure here means a template that cannot be reached.
    for (int i = 0; i < 100; ++i) {
      eng::TemplateRef t = draw(Level::LEVEL_2);
      ASSERT_TRUE(t);
      seen.insert(t.original->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Low", "High"}));
  }
}

TEST_F(LevelBuilderTest, NoTemplateOutsideTheFourLevelsOrFromAnEmptyList) {
  for (auto& [who, draw] : Draws()) {
    // -1 and 4 are the nearest values on either side of the levels, and 1000 is far past them.
    for (int value : {-1, 4, 1000}) {
      SCOPED_TRACE(std::string(who) + " " + std::to_string(value));
      eng::Random before = engine_->random();
      EXPECT_FALSE(draw(static_cast<Level>(value)));
      EXPECT_TRUE(NothingDrawnSince(before)) << "no number is drawn for a value outside the levels";
    }
    SCOPED_TRACE(who);
    // LEVEL_3 has no key in the content, which leaves its list empty. Only the empty result is
    // checked here, not whether a number was drawn.
    EXPECT_FALSE(draw(Level::LEVEL_3)) << "an empty list has nothing to give";
  }
}

TEST_F(LevelBuilderTest, ContentSetsTheInputsAndTheLayoutStepChangesNothing) {
  EXPECT_FLOAT_EQ(builder_->dist, 2.5f);
  EXPECT_EQ(builder_->count, 4);
  EXPECT_EQ(builder_->_current_level, Level::LEVEL_3);
  EXPECT_EQ(builder_->_enemyGroundCheck, eng::LayerMask::Of(engine_->project().LayerIndex("Ground")));
  ASSERT_TRUE(builder_->winZone);
  EXPECT_EQ(builder_->winZone.original->name, "High");
  EXPECT_EQ(builder_->height_level_2.size(), 2u);

  // The object count and the generator are noted before the direct call and the two frames, so a
  // change made by either would show.
  const std::size_t objects = engine_->objects().size();
  eng::Random before = engine_->random();
  builder_->DoBuildLevel_SO();
  testing_support::RunFrames(*engine_, 2);
  EXPECT_EQ(engine_->objects().size(), objects);
  EXPECT_TRUE(builder_->_objects.empty());
  EXPECT_TRUE(NothingDrawnSince(before));
}

}  // namespace
