/*
 * Checks that a GenericSingletonClass type has one instance at a time, using a small component
 * created from JSON scenes. The first to wake becomes Instance and runs DoAwake; a later one is
 * marked for destruction with its whole object. IsDontDestroyOnLoad decides whether the instance
 * outlives its scene.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "game/core/generic_singleton.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

class Keeper : public game::GenericSingletonClass<Keeper> {
 public:
  // Tells the copies apart, as each scene gives its own number; awakes counts the DoAwake calls.
  int value = 0;
  int awakes = 0;
  void DoAwake() override { ++awakes; }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("project.json", "{}");
    engine = testing_support::MakeEngine(dir.path());
    // The type has to be registered before a scene that names it is loaded, and only fields listed
    // here can be set from JSON.
    engine->types()
        .Component<Keeper>("Keeper")
        .Field("IsDontDestroyOnLoad", &Keeper::IsDontDestroyOnLoad)
        .Field("value", &Keeper::value);
  }
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(SingletonTest, TheFirstOfTwoIsRegisteredAndTheOtherObjectGoes) {
  dir.Write("scenes/A.json", R"({"objects": [
      {"name": "first", "components": [{"type": "Keeper", "value": 1}]},
      {"name": "second", "components": [{"type": "Keeper", "value": 2}], "children": [{"name": "kid"}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  ASSERT_TRUE(Keeper::Instance);
  EXPECT_EQ(Keeper::Instance->value, 1);
  // The scene's objects keep their order, so index 1 is the second one. The Ref turns false once
  // its object is destroyed.
  eng::Ref<eng::GameObject> second(engine->objects()[1]);
  EXPECT_TRUE(second->markedForDestruction());
  // Destruction is only marked during the load and carried out by RunFrame, so the copy can still
  // be inspected here.
  auto* copy = dynamic_cast<Keeper*>(second->components()[0].get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->awakes, 0) << "the copy never runs DoAwake";
  EXPECT_EQ(Keeper::Instance->awakes, 1);
  engine->RunFrame(testing_support::kFrame);
  EXPECT_FALSE(second) << "the copy's whole object is destroyed";
  EXPECT_EQ(engine->FindObject("kid"), nullptr);
}

TEST_F(SingletonTest, AKeptInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  dir.Write("scenes/A.json", R"({"objects": [{"name": "k", "components": [
      {"type": "Keeper", "IsDontDestroyOnLoad": true, "value": 1}]}]})");
  dir.Write("scenes/B.json", R"({"objects": [{"name": "k", "components": [
      {"type": "Keeper", "IsDontDestroyOnLoad": true, "value": 2}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  eng::Ref<Keeper> kept = Keeper::Instance;
  kept->value = 42;  // live state the next scene must not reset
  ASSERT_TRUE(engine->LoadSceneNow("B"));
  engine->RunFrame(testing_support::kFrame);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Keeper::Instance, kept);
  EXPECT_EQ(Keeper::Instance->value, 42);
  // Loading scene B does not wake the kept instance again.
  EXPECT_EQ(Keeper::Instance->awakes, 1);
  int keepers = 0;
  for (auto* o : engine->objects()) keepers += o->GetComponent<Keeper>() != nullptr;
  EXPECT_EQ(keepers, 1);
}

TEST_F(SingletonTest, AnInstanceNotKeptIsAbsentAfterItsSceneAndReplacedByTheNext) {
  dir.Write("scenes/A.json", R"({"objects": [{"name": "k", "components": [{"type": "Keeper", "value": 1}]}]})");
  dir.Write("scenes/Empty.json", R"({"objects": []})");
  dir.Write("scenes/C.json", R"({"objects": [{"name": "k", "components": [{"type": "Keeper", "value": 3}]}]})");
  ASSERT_TRUE(engine->LoadSceneNow("A"));
  // The empty scene in between shows that Instance turns null by itself, not only when a new
  // Keeper takes its place.
  ASSERT_TRUE(engine->LoadSceneNow("Empty"));
  EXPECT_FALSE(Keeper::Instance);
  ASSERT_TRUE(engine->LoadSceneNow("C"));
  ASSERT_TRUE(Keeper::Instance);
  EXPECT_EQ(Keeper::Instance->value, 3);
}

}  // namespace
