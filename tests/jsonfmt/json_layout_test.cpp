/*
 * Checks the JSON layout code on small samples and then on the game's real content files. LayOut
 * turns a parsed document into text, and Parse reads text into a document or fills in an error
 * that starts with the place. The content test joins the two: each file must parse, keep its
 * meaning when laid out, and already equal the laid-out text. Documents are ordered_json
 * throughout, because the plain json type would sort the keys.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "jsonfmt/json_layout.h"

namespace {

using nlohmann::ordered_json;

struct LayoutCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  const char* input;
  const char* expected;
};

class JsonLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(JsonLayout, LaysOutAsOurToolsWrite) {
  EXPECT_EQ(jsonfmt::LayOut(ordered_json::parse(GetParam().input)), GetParam().expected);
}

// A container of plain values stays on one line if it fits; one that holds other containers opens
// up, one entry to a line. So in the second case the outer list opens while the object in it stays
// whole, and an empty list remains []. Numbers keep their kind: 1.0 is not shortened to 1, nor 1
// turned into 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLayout,
    ::testing::Values(
        LayoutCase{"ShortArraysAndPlainObjectsOnOneLine",
                   R"({"position": [1.5, -2, 0], "color": [1.0, 0.9, 0.45, 1], "frame": {"x": 0, "w": 256}})",
                   "{\n  \"position\": [1.5, -2, 0],\n  \"color\": [1.0, 0.9, 0.45, 1],\n"
                   "  \"frame\": {\"x\": 0, \"w\": 256}\n}\n"},
        LayoutCase{"NestedContainersOpenUp",
                   R"({"components": [{"type": "Image", "sprite": "art/ui.json#panel"}], "children": []})",
                   "{\n  \"components\": [\n    {\"type\": \"Image\", \"sprite\": \"art/ui.json#panel\"}\n  ],\n"
                   "  \"children\": []\n}\n"},
        LayoutCase{"KeysKeepTheirOrderAndTextItsLetters",
                   R"({"zeta": "Этап пройден!", "alpha": "a\"b"})",
                   "{\"zeta\": \"Этап пройден!\", \"alpha\": \"a\\\"b\"}\n"},
        LayoutCase{"APlainListTooLongForALineTakesALineEach",
                   R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccccccccccccc", "dddddddddd"])",
                   "[\n  \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\",\n  \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\",\n"
                   "  \"cccccccccccccccccccccccccccccc\",\n  \"dddddddddd\"\n]\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Opened as binary so that line endings reach the comparison unchanged on every platform. A file
// that cannot be opened gives an empty text.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that is not JSON is named with the line and column where it breaks.
TEST(JsonLayoutParse, SaysWhereAFileStopsBeingJson) {
  // Lines and columns count from 1 and point at the offending character: the second colon is the
  // tenth on its line. When the text ends too early, the column is one past the end, 8 for seven
  // characters.
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"{\n  \"exit\":: \"Exit\"\n}\n", "line 2, column 10: syntax error while parsing value - unexpected ':'"},
      {"{\"a\": [1, 2,]}", "line 1, column 13: syntax error while parsing value - unexpected ']'"},
      {"{\"a\": 1", "line 1, column 8: syntax error while parsing object - unexpected end of input"},
  };
  for (const auto& c : cases) {
    ordered_json doc;
    std::string error;
    EXPECT_FALSE(jsonfmt::Parse(c.text, doc, error)) << c.text;
    // Compares the beginning only, as the JSON library may add what it expected instead.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
  }
  ordered_json doc;
  std::string error;
  ASSERT_TRUE(jsonfmt::Parse("{\"b\": 1, \"a\": 2}", doc, error)) << error;
  // "b" was written first and must stay first, though it sorts after "a".
  EXPECT_EQ(doc.begin().key(), "b");
}

// Content written by hand or by a script goes through `jsonfmt` before it is committed, so the
// files stay readable and their diffs small; the layout must not change what a file says.
TEST(JsonLayoutContent, EveryContentFileIsLaidOutAndMeansTheSame) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(RIDGERUN_SOURCE_CONTENT)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const std::string text = ReadAll(entry.path());
    ordered_json doc;
    std::string error;
    if (!jsonfmt::Parse(text, doc, error)) {
      ADD_FAILURE() << entry.path() << " is not valid JSON at " << error;
      // Goes on to the next file, so one run lists all the files that need attention.
      continue;
    }
    const std::string laidOut = jsonfmt::LayOut(doc);
    // Checked apart from the text: a difference here means the layout changed the data, while one
    // below means only that the file needs formatting.
    EXPECT_EQ(ordered_json::parse(laidOut), doc) << entry.path();
    EXPECT_EQ(laidOut, text) << entry.path() << " is not laid out: run build/<preset>/tools/jsonfmt/jsonfmt on it";
  }
  // With no JSON file found the loop would check nothing and pass, for instance when the content
  // path is wrong.
  EXPECT_GT(files, 0);
}

}  // namespace
