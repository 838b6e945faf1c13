/*
 * Damages one value in a copy of the shipped content and checks that loading refuses it with a
 * message that locates the damage. A case carries a Change: MakeContent links the shipped folder
 * into a temporary one and writes the changed file in its place, FirstRefusal builds an engine on
 * that folder and loads Start and then the case's scene, and the test looks for the expected
 * fragments in the text that comes back. A refusal can arrive as a thrown ContentError while the
 * engine is built or as the error string of a scene load; both end up as one string. A control
 * test sends an acceptable change down the same path and expects silence, which ties the refusals
 * to the changes and not to the copying.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "support/linked_content.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One change to a shipped content file: the JSON text `raw` put at `where`, which is a JSON
// pointer ("/layers/0/visible", "/objects/-" to append) or "@Type.field", the field of the first
// component of that type in the file.
struct Change {
  // Relative to the content root, since the same path is used to find the shipped file and to
  // place the changed one.
  std::string file;
  std::string where;
  // Kept as text and pasted in unparsed, because a value such as 1e400 could not be held in a Json
  // number on its way to the file.
  std::string raw;
};

// A shipped file made hostile, the scene whose loading must refuse it ("" when the engine's
// set-up itself reads the file) and what the one message must name.
struct HostileCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores only.
  const char* name;
  Change change;
  const char* scene;
  // Looked for one by one as plain substrings, so their order here does not matter and a partial
  // phrase is enough.
  std::vector<std::string> mentions;
};

// Nested("[", "]", 3) gives "[[[]]]". Two flat loops build the text, so a depth of 100000 costs no
// recursion here.
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The pointer of `field` in the first component of `type`, searched depth first.
bool FindComponentField(const Json& j, const std::string& type, const std::string& field, std::string& out,
                        const std::string& at = "") {
  if (j.is_object()) {
    // A component of the right type that does not write the field is passed over, so the hit is
    // the first one that has both.
    if (j.contains("type") && j["type"] == type && j.contains(field)) {
      out = at + "/" + field;
      return true;
    }
    // Json keeps an object's keys sorted, so "children" is walked before "components": with the
    // field in both places, a child's component is found before the object's own.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (FindComponentField(it.value(), type, field, out, at + "/" + it.key())) return true;
    }
  } else if (j.is_array()) {
    // An array index is a pointer token like a key, which gives paths such as
    // "/objects/0/components/2/mass".
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (FindComponentField(j[i], type, field, out, at + "/" + std::to_string(i))) return true;
    }
  }
  // `out` is written on a match only, so here it still holds what the caller put in it.
  return false;
}

// The shipped content folder, each file linked, but the changed one written anew.
void MakeContent(const std::string& root, const Change& change) {
  // The changed file has to stay out of the linking, because writing through a link would alter
  // the shipped file itself.
  testing_support::LinkShippedContent(root, change.file);
  const fs::path shipped = RIDGERUN_SOURCE_CONTENT;
  std::ifstream in(shipped / change.file);
  ASSERT_TRUE(in) << change.file << " is not shipped";
  Json j = Json::parse(in);
  std::string pointer = change.where;
  if (pointer.front() == '@') {
    // For "@Camera.orthographicSize" the dot is at 7, so substr(1, 6) gives "Camera" and substr(8)
    // gives "orthographicSize".
    auto dot = pointer.find('.');
    // `pointer` is input and output at once. That works because substr makes separate strings
    // before the call overwrites it with the path found.
    ASSERT_TRUE(FindComponentField(j, pointer.substr(1, dot - 1), pointer.substr(dot + 1), pointer))
        << change.where << " is not in the shipped " << change.file;
  } else if (pointer.back() != '-') {
    // A new key may be added, but its owner must be there: the case must change what ships.
    Json::json_pointer parent = Json::json_pointer(pointer).parent_pointer();
    ASSERT_TRUE(j.contains(parent)) << pointer << " is not in the shipped " << change.file;
  }
  // A marker string stands in the document while it is dumped, and its quoted form is then swapped
  // for the raw text. Parsing `raw` into the document instead would fail here for 1e400, before
  // the engine saw the file. The marker must not occur in shipped content, since the first match
  // is the one replaced.
  const std::string marker = "@@hostile@@";
  // Assigning through the pointer overwrites a value, adds a missing key to its owner, or appends
  // to the array when the last token is "-".
  j[Json::json_pointer(pointer)] = marker;
  std::string text = j.dump(1);
  // The two extra characters are the quotes the dump put round the marker: 11 + 2 = 13 characters
  // give way to `raw`, which brings its own quotes if it is meant as a string.
  text.replace(text.find("\"" + marker + "\""), marker.size() + 2, change.raw);
  // The unnamed stream is closed at the end of this statement, so the file is complete before an
  // engine opens it.
  std::ofstream(fs::path(root) / change.file) << text;
}

// The first refusal on the way into `scene`, or empty when everything loaded.
std::string FirstRefusal(const std::string& root, const std::string& data, const char* scene) {
  std::unique_ptr<eng::Engine> engine;
  try {
    // Files read during set-up, such as project.json, are refused by an exception from here,
    // before there is an engine to ask for an error string.
    engine = testing_support::MakeFullEngine(root, data);
  } catch (const eng::ContentError& e) {
    return e.what();
  }
  std::string error;
  // Start is loaded for each case that gets past set-up, so a case that names "Start" as its scene
  // is decided here.
  if (!engine->LoadSceneNow("Start", &error)) return error;
  // An empty scene name or "Start" skips this second load; Start has just been loaded above.
  if (*scene != '\0' && std::string(scene) != "Start" && !engine->LoadSceneNow(scene, &error)) {
    testing_support::RunFrames(*engine, 3);  // the engine runs on after a refusal
    return error;
  }
  testing_support::RunFrames(*engine, 3);
  return {};
}

// Holds no state; it exists to tie the parameter type to the test below and to the table that
// feeds it.
class HostileContentTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileContentTest, IsRefusedAtLoadNamingFileObjectAndField) {
  const HostileCase& c = GetParam();
  testing_support::TempDir dir;
  MakeContent(dir.File("content"), c.change);
  // An ASSERT inside MakeContent leaves only that function, so without this check the test would
  // go on with a half-made folder.
  if (HasFatalFailure()) return;
  std::string error = FirstRefusal(dir.File("content"), dir.File("data"), c.scene);
  // An empty string means that set-up and the scene loads went through, so there is no message to
  // search and the test stops here.
  ASSERT_FALSE(error.empty()) << "loaded without a word";
  for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' not in: " << error;
}

// A plain TEST can share the fixture's name because the table's cases run under the suite name
// "Files/HostileContentTest".
TEST(HostileContentTest, TheShippedContentItselfLoads) {
  testing_support::TempDir dir;
  // The new value is one the engine accepts, but project.json still goes through the dump, the
  // marker and the rewriting.
  MakeContent(dir.File("content"), {"project.json", "/tags/0", "\"Untagged\""});
  EXPECT_EQ(FirstRefusal(dir.File("content"), dir.File("data"), "test_level"), "");
}

// The largest double is about 1.8e308. The expected messages quote the number as it was written,
// so they are searched for this same text.
const std::string kHuge = "1e400";
// The map that the scene test_level is loaded from, so the cases that change it name that scene.
const std::string kLevel = "levels/test_level.tmj";

// Several values sit just past one limit to show which check answers. 2147483648 is one more than
// an int holds, while 2147483647 fits and has to be stopped by maxParticles' own range of 0 to
// 10000. 1e308 is a valid double far beyond a float's 3.4e38, whereas 1e38 still fits a float and
// must fail the range of orthographicSize. The nested cases go thousands of levels past the limit
// of 64, so the refusal has to come without exhausting the stack.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileContentTest,
    ::testing::Values(
        // Numbers past a double's range, in every kind of content file.
        HostileCase{"HugeNumberInAScene", {"scenes/MainMenu.json", "@Canvas.sortOrder", kHuge}, "MainMenu",
                    {"scenes/MainMenu.json", "1e400"}},
        HostileCase{"HugeNumberInATemplate", {"templates/Hero.json", "@Rigidbody2D.mass", kHuge}, "test_level",
                    {"templates/Hero.json", "1e400"}},
        HostileCase{"HugeNumberInAnAsset", {"assets/hero/move.json", "/speed", kHuge}, "test_level",
                    {"assets/hero/move.json", "1e400"}},
        HostileCase{"HugeNumberInALanguageTable", {"lang/en.json", "/next", kHuge}, "Start", {"lang/en.json", "1e400"}},
        HostileCase{"HugeNumberInAStateMachine", {"anim/hero.json", "/hugeNumber", kHuge}, "test_level",
                    {"anim/hero.json", "1e400"}},
        HostileCase{"HugeNumberInAMap", {kLevel, "/layers/1/objects/0/x", kHuge}, "test_level", {kLevel, "1e400"}},
        HostileCase{"HugeNumberInATileset", {"levels/tiles.tsj", "/margin", kHuge}, "test_level",
                    {"levels/tiles.tsj", "1e400"}},
        HostileCase{"HugeNumberInTheProject", {"project.json", "/physics/gravity/1", kHuge}, "",
                    {"project.json", "1e400"}},
        // Values of the wrong kind in a Tiled map.
        HostileCase{"LayerVisibleIsText", {kLevel, "/layers/0/visible", "\"yes\""}, "test_level",
                    {kLevel, "layer Ground", "field 'visible'", "expected true or false"}},
        HostileCase{"ObjectPointIsANumber", {kLevel, "/layers/1/objects/0/point", "1"}, "test_level",
                    {kLevel, "(id 1)", "field 'point'"}},
        HostileCase{"ObjectEllipseIsText", {kLevel, "/layers/1/objects/0/ellipse", "\"y\""}, "test_level",
                    {kLevel, "(id 1)", "field 'ellipse'"}},
        HostileCase{"ObjectVisibleIsText", {kLevel, "/layers/1/objects/0/visible", "\"no\""}, "test_level",
                    {kLevel, "(id 1)", "field 'visible'"}},
        HostileCase{"MapTypeIsANumber", {kLevel, "/type", "5"}, "test_level", {kLevel, "field 'type'"}},
        HostileCase{"MapOrientationIsANumber", {kLevel, "/orientation", "5"}, "test_level",
                    {kLevel, "field 'orientation'"}},
        HostileCase{"MapInfiniteIsText", {kLevel, "/infinite", "\"no\""}, "test_level", {kLevel, "field 'infinite'"}},
        HostileCase{"PropertyTypeIsANumber", {kLevel, "/properties/0/type", "5"}, "test_level",
                    {kLevel, "field 'baseScene'", "property's type"}},
        HostileCase{"ObjectPropertyTypeIsANumber", {kLevel, "/layers/1/objects/0/properties/0/type", "5"}, "test_level",
                    {kLevel, "(id 1)", "field 'tag'"}},
        HostileCase{"ObjectIdPastTheIntRange", {kLevel, "/layers/1/objects/0/id", "18446744073709551615"}, "test_level",
                    {kLevel, "field 'id'"}},
        // A size of nothing names its own field.
        HostileCase{"MapHeightZero", {kLevel, "/height", "0"}, "test_level", {kLevel, "field 'height'", "out of range"}},
        HostileCase{"MapTileHeightZero", {kLevel, "/tileheight", "0"}, "test_level",
                    {kLevel, "field 'tileheight'", "out of range"}},
        HostileCase{"TilesetColumnsZero", {"levels/tiles.tsj", "/columns", "0"}, "test_level",
                    {"levels/tiles.tsj", "field 'columns'", "must be positive"}},
        // A vector written as an object that leaves out a coordinate or misnames one.
        HostileCase{"CameraBoundsAnEmptyObject", {kLevel, "/layers/2/objects/1/properties/2/value", "\"{}\""},
                    "test_level", {kLevel, "Camera.boundsMax", "'x' is missing"}},
        HostileCase{"HeroPositionWithCapitals", {"templates/Hero.json", "/object/position", "{\"X\": 3, \"Y\": 1}"},
                    "test_level", {"templates/Hero.json", "field 'position'", "unknown key 'X'"}},
        // Numbers the engine cannot work with.
        HostileCase{"GravityPastAnyLevel", {"project.json", "/physics/gravity/1", "1e308"}, "",
                    {"project.json", "physics.gravity", "out of range"}},
        HostileCase{"HeroScaleHuge", {"templates/Hero.json", "/object/scale", "[1e39, 1e39]"}, "test_level",
                    {"templates/Hero.json", "'Hero'", "field 'scale'", "out of range"}},
        HostileCase{"HeroScaleJustTooLarge", {"templates/Hero.json", "/object/scale", "[5000, 1]"}, "test_level",
                    {"templates/Hero.json", "field 'scale'", "-1000 to 1000"}},
        HostileCase{"CameraSizeHuge", {"templates/LevelCamera.json", "@Camera.orthographicSize", "1e38"}, "test_level",
                    {"templates/LevelCamera.json", "field 'orthographicSize'", "out of range"}},
        HostileCase{"CameraSizeZero", {"templates/LevelCamera.json", "@Camera.orthographicSize", "0"}, "test_level",
                    {"field 'orthographicSize'", "0.01 to 1000"}},
        HostileCase{"MaxParticlesPastTheIntRange",
                    {"templates/Hero.json", "/object/children/1/components/0/maxParticles", "2147483648"}, "test_level",
                    {"templates/Hero.json", "field 'maxParticles'", "out of range"}},
        HostileCase{"ParticleRateHuge", {"templates/Hero.json", "@ParticleSystem.rateOverTime", "2147483648"},
                    "test_level", {"templates/Hero.json", "field 'rateOverTime'", "out of range"}},
        HostileCase{"MaxParticlesHuge", {"templates/Hero.json", "/object/children/1/components/0/maxParticles",
                                         "2147483647"},
                    "test_level", {"templates/Hero.json", "field 'maxParticles'", "0 to 10000"}},
        HostileCase{"TileWidthHuge", {"levels/tiles.tsj", "/tilewidth", "1073741824"}, "test_level",
                    {"levels/tiles.tsj", "field 'tilewidth'", "out of range"}},
        HostileCase{"TilesetImageHuge", {"levels/tiles.tsj", "/imagewidth", "2147483647"}, "test_level",
                    {"levels/tiles.tsj", "field 'imagewidth'", "out of range"}},
        HostileCase{"UiAnchorHuge", {"scenes/MainMenu.json", "@RectTransform.anchorMax", "[1e30, 1]"}, "MainMenu",
                    {"scenes/MainMenu.json", "field 'anchorMax'", "out of range"}},
        HostileCase{"UiOffsetHuge", {"scenes/MainMenu.json", "@RectTransform.offsetMax", "[1, 1e9]"}, "MainMenu",
                    {"scenes/MainMenu.json", "field 'offsetMax'", "out of range"}},
        HostileCase{"FontSizeHuge", {"scenes/MainMenu.json", "@Text.fontSize", "100000"}, "MainMenu",
                    {"scenes/MainMenu.json", "field 'fontSize'", "out of range"}},
        // Nesting past any sane depth, and text past any sane length.
        HostileCase{"MapGroupsNestedDeep",
                    {kLevel, "/layers/-",
                     "{\"type\": \"group\", \"name\": \"g\", \"layers\": [" +
                         Nested("{\"type\": \"group\", \"name\": \"g\", \"layers\": [", "]}", 100000) + "]}"},
                    "test_level", {kLevel, "field 'layers'", "deeper than 64"}},
        HostileCase{"SceneChildrenNestedDeep",
                    {"scenes/MainMenu.json", "/objects/-",
                     "{\"name\": \"n\", \"children\": [" + Nested("{\"name\": \"n\", \"children\": [", "]}", 10000) +
                         "]}"},
                    "MainMenu", {"scenes/MainMenu.json", "field 'children'", "deeper than 64"}},
        HostileCase{"LanguageTextHuge", {"lang/en.json", "/story", "\"" + std::string(500 * 1024, 'a') + "\""}, "Start",
                    {"lang/en.json", "field 'story'", "text too long"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
