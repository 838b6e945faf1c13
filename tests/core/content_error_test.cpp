/*
 * Feeds broken scene texts to an engine built for the purpose and checks that each load is refused
 * cleanly. Every row of the case table gives a scene and the texts its error must hold. The test
 * body loads a good scene first, then the bad one, and checks that the good scene is still the
 * active one and that a further frame runs. A separate test calls the path normaliser directly,
 * with paths that leave the content folder and paths that only look as if they might.
 */
#include <gtest/gtest.h>

#include "engine/content/content_files.h"
#include "engine/content/content_setup.h"
#include "engine/content/scene_files.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

class Probe : public eng::Component {
 public:
  // Content reaches these members under the names registered in the test body, so the misspelt
  // 'cuont' matches none of them.
  int count = 0;
  float speed = 0.0f;
  // Written in a scene as an object path; 'a/ghost' names no object there, which makes the
  // dangling case.
  eng::Ref<eng::GameObject> buddy;
};

struct BadCase {
  const char* name;
  const char* scene;      // contents of scenes/Bad.json, or null for a missing file
  // A case with fewer than three texts fills up with null, which the loop in the test skips.
  const char* mentions[3];  // texts the one message must hold
};

class ContentErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ContentErrorTest, RefusedWithOneClearMessageAndNothingHalfLoaded) {
  const BadCase& c = GetParam();
  testing_support::TempDir dir;
  dir.Write("project.json", R"({"tags": ["Untagged", "Player"], "layers": ["Default"]})");
  dir.Write("scenes/Good.json", R"({"objects": [{"name": "keep"}]})");
  // Without a scene text no file is written, and the load below asks for "Missing" instead of
  // "Bad".
  if (c.scene) dir.Write("scenes/Bad.json", c.scene);
  auto engine = testing_support::MakeEngine(dir.path());
  // Registered before any load: otherwise the Probe cases would stop at an unknown component type
  // and never reach the field they are about.
  engine->types().Component<Probe>("Probe").Field("count", &Probe::count).Field("speed", &Probe::speed).Field(
      "buddy", &Probe::buddy);
  testing_support::LogCapture capture(engine->log());
  ASSERT_TRUE(engine->LoadSceneNow("Good"));
  // The lines of the good load are dropped, so the count below covers the refused load alone.
  capture.lines.clear();
  std::string error;
  EXPECT_FALSE(engine->LoadSceneNow(c.scene ? "Bad" : "Missing", &error));
  for (const char* m : c.mentions) {
    if (m) {
      EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' not in: " << error;
    }
  }
  // Exactly one line: a refusal logged at two levels of the loader would fail here, as would a
  // silent one.
  EXPECT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(engine->activeScene(), "Good");
  // Asserted rather than expected, because the next line indexes the first object. A half-loaded
  // bad scene would show here as an extra or a different object.
  ASSERT_EQ(engine->objects().size(), 1u);
  EXPECT_EQ(engine->objects()[0]->name, "keep");
  engine->RunFrame(testing_support::kFrame);  // and the engine runs on
}

// The rows run from errors in the text itself to errors found only by looking something up: a
// type, a tag, an object path or another file. In VariantOfNothing the key "@touch" has nothing
// before the '@', so there is no key it could replace.
INSTANTIATE_TEST_SUITE_P(
    BadContent, ContentErrorTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                {"scenes/Bad.json", "'a'", "unknown component type 'Nope'"}},
        BadCase{"UnknownField", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "cuont": 1}]}]})",
                {"scenes/Bad.json", "'a'", "field 'cuont'"}},
        BadCase{"WrongKind", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": "many"}]}]})",
                {"scenes/Bad.json", "field 'count'", "expected an integer"}},
        BadCase{"FloatForInt", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": 1.5}]}]})",
                {"field 'count'", "expected an integer", nullptr}},
        BadCase{"DanglingReference",
                R"({"objects": [{"name": "a", "components": [{"type": "Probe", "buddy": "a/ghost"}]}]})",
                {"'a'", "field 'buddy'", "no object at path 'a/ghost'"}},
        BadCase{"UnknownTag", R"({"objects": [{"name": "a", "tag": "Hero"}]})", {"'a'", "field 'tag'", "'Hero'"}},
        BadCase{"UnknownVariant",
                R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count@phone": 1}]}]})",
                {"'a'", "field 'count@phone'", "unknown platform variant 'phone'"}},
        BadCase{"VariantOfNothing", R"({"objects": [{"name": "a", "@touch": 1}]})",
                {"scenes/Bad.json", "field '@touch'", "names the key it stands in for"}},
        BadCase{"NotJson", R"({"objects": [)", {"scenes/Bad.json", "not valid JSON", nullptr}},
        BadCase{"MissingAsset",
                R"({"objects": [{"name": "gm", "components": [{"type": "GameManager", "_rusSettings": "lang/x.json"}]}]})",
                {"scenes/Bad.json", "field '_rusSettings'", "lang/x.json"}},
        BadCase{"PathLeavesContent",
                R"({"objects": [{"name": "gm", "components": [{"type": "GameManager", "_rusSettings": "../x.json"}]}]})",
                {"field '_rusSettings'", "leaves the content folder", nullptr}},
        BadCase{"MissingFile", nullptr, {"unknown scene 'Missing'", nullptr, nullptr}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentPathTest, PathsMustStayInsideTheContentFolder) {
  testing_support::TempDir dir;
  dir.Write("project.json", "{}");
  dir.Write("outside.json", R"({"type": "GameSettings"})");
  auto engine = testing_support::MakeEngine(dir.path());
  // The third path shows why a check of the first step is not enough: "lang/.." is back at the
  // root, and the second ".." then climbs above it.
  const char* unsafe[] = {"/etc/passwd", "../outside.json", "lang/../../outside.json", "C:\\x.json", ""};
  for (const char* p : unsafe) {
    std::string out;
    std::string why;
    EXPECT_FALSE(eng::ContentFiles::TryNormalize(p, {}, out, why)) << p;
  }
  std::string out;
  std::string why;
  // The second argument is the file that holds the reference, and the path is taken from that
  // file's folder: "tiles.tsj" in "levels/a.tmj" becomes "levels/tiles.tsj".
  ASSERT_TRUE(eng::ContentFiles::TryNormalize("tiles.tsj", "levels/a.tmj", out, why));
  EXPECT_EQ(out, "levels/tiles.tsj");
  // A ".." is not refused for itself, only when the result leaves the root: "levels/../art/t.png"
  // comes down to "art/t.png".
  ASSERT_TRUE(eng::ContentFiles::TryNormalize("../art/t.png", "levels/a.tmj", out, why));
  EXPECT_EQ(out, "art/t.png");
  EXPECT_EQ(eng::SceneFilesOf(*engine).FindScenePath("../scenes/x"), "") << "scene names are plain names";
}

}  // namespace
