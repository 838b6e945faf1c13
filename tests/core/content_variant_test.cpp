/*
 * Checks that a key ending in "@touch" replaces its plain key when the touch controls are on and
 * is passed over when they are off. Each case writes a one-object scene, and an asset if it has
 * one, then loads it twice, once per setting. The loaded object is boiled down to a short string
 * and compared with the one expected for that setting.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/content/content_files.h"
#include "engine/core/data_asset.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

class VariantAsset : public eng::DataAsset {
 public:
  // The default of zero shows when no plain or variant key was applied, and so do the zeros of the
  // probe below.
  int n = 0;
};

class VariantProbe : public eng::Component {
 public:
  int count = 0;
  eng::Ref<VariantAsset> asset;
};
// Adds nothing of its own: it is a second type, so that the registered name in the result tells
// which of the two the loader made.
class TouchProbe : public VariantProbe {};

struct VariantCase {
  const char* name;
  const char* object;     // the one object of the scene
  const char* asset;      // assets/a.json, or null
  const char* desktop;    // what the object reads as without the touch controls ...
  const char* touch;      // ... and with them
};

// "<component type>:<count>[/<asset n>][ inactive]" of the object's probe.
std::string Describe(eng::Engine& engine) {
  // Looks the object up by the name "a", which every case must therefore give its object.
  for (eng::GameObject* o : engine.objects()) {
    if (o->name != "a") continue;
    // Asks for the base class, so a TouchProbe is found as well.
    auto* p = o->GetComponent<VariantProbe>();
    if (p == nullptr) return "no probe";
    // The name is that of the object's real type, not of the pointer: a TouchProbe with count 1
    // gives "TouchProbe:1".
    std::string out = engine.types().TypeOf(*p)->name + ":" + std::to_string(p->count);
    // The asset part appears only when the reference is set, as in "Probe:0/5".
    if (p->asset) out += "/" + std::to_string(p->asset->n);
    if (!o->activeSelf()) out += " inactive";
    return out;
  }
  return "no object";
}

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class ContentVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(ContentVariantTest, TouchVariantsApplyOnlyWithTheTouchControls) {
  const VariantCase& c = GetParam();
  testing_support::TempDir dir;
  dir.Write("project.json", R"({"tags": ["Untagged"], "layers": ["Default"]})");
  dir.Write("scenes/S.json", std::string(R"({"objects": [)") + c.object + "]}");
  if (c.asset) dir.Write("assets/a.json", c.asset);
  // Each setting gets an engine of its own, so an asset read for the desktop cannot be handed out
  // again for touch.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "desktop");
    auto engine = testing_support::MakeEngine(dir.path());
    engine->types().Asset<VariantAsset>("VariantAsset").Field("n", &VariantAsset::n);
    engine->types().Component<VariantProbe>("Probe").Field("count", &VariantProbe::count).Field("asset", &VariantProbe::asset);
    // Naming the base gives TouchProbe the field "count", which the WholeComponent case sets
    // through it.
    engine->types().Component<TouchProbe>("TouchProbe").Base<VariantProbe>();
    // Set before the load, because the keys are chosen while the scene and its asset are read.
    engine->content().variants().touch = touch;
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("S", &error)) << error;
    EXPECT_EQ(Describe(*engine), touch ? c.touch : c.desktop);
  }
}

// The Field case writes "count@touch" ahead of "count" on purpose: a reader that let the later key
// win would give 1 with touch, not 2. FieldOnlyOnTouch has no plain key, so the desktop keeps the
// default 0.
INSTANTIATE_TEST_SUITE_P(
    Variants, ContentVariantTest,
    ::testing::Values(
        VariantCase{"Field", R"({"name": "a", "components": [{"type": "Probe", "count@touch": 2, "count": 1}]})",
                    nullptr, "Probe:1", "Probe:2"},
        VariantCase{"FieldOnlyOnTouch", R"({"name": "a", "components": [{"type": "Probe", "count@touch": 2}]})",
                    nullptr, "Probe:0", "Probe:2"},
        VariantCase{"WholeComponent",
                    R"({"name": "a", "components": [{"type": "Probe", "type@touch": "TouchProbe", "count": 1}]})",
                    nullptr, "Probe:1", "TouchProbe:1"},
        VariantCase{"ObjectKey", R"({"name": "a", "active@touch": false, "components": [{"type": "Probe"}]})",
                    nullptr, "Probe:0", "Probe:0 inactive"},
        VariantCase{"AssetField",
                    R"({"name": "a", "components": [{"type": "Probe", "asset": "assets/a.json"}]})",
                    R"({"type": "VariantAsset", "n": 5, "n@touch": 6})", "Probe:0/5", "Probe:0/6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
