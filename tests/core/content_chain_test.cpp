#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/content/content_error.h"
#include "engine/core/engine.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

// Files that each name the next one: loading the first recurses into every other, so a long
// chain once ran the loader off the end of its stack.
struct ChainCase {
  const char* name;
  const char* folder;
  std::string (*file)(int next);  // the text of a link that names `folder`/`next`.json
  bool isTemplate;
  const char* field;  // the field that names the next file
};

std::string AssetLink(int next) {
  return R"({"type": "BasicMovementSystem", "_jumpSystem": "chain/)" + std::to_string(next) + R"(.json"})";
}

std::string TemplateLink(int next) {
  return R"({"object": {"name": "Link", "components": [{"type": "PlayerBulletPool", "templateObject": "links/)" +
         std::to_string(next) + R"(.json"}]}})";
}

const ChainCase kChains[] = {
    {"DataAssets", "chain", AssetLink, false, "'_jumpSystem'"},
    {"Templates", "links", TemplateLink, true, "'templateObject'"},
};

// A chain of `length` files; the last names a file that is not there.
void WriteChain(const testing_support::TempDir& dir, const ChainCase& c, int length) {
  dir.Write("project.json", "{}");
  for (int i = 0; i < length; ++i) dir.Write(std::string(c.folder) + "/" + std::to_string(i) + ".json", c.file(i + 1));
}

std::string LoadFirst(eng::Engine& engine, const ChainCase& c) {
  const std::string first = std::string(c.folder) + "/0.json";
  try {
    if (c.isTemplate) {
      engine.assets().LoadTemplate(first);
    } else {
      engine.assets().Load(first);
    }
  } catch (const eng::ContentError& e) {
    return e.what();
  }
  return {};
}

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ContentChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ContentChainTest, AChainPastTheBoundIsRefusedNamingTheFileAndField) {
  const ChainCase& c = GetParam();
  testing_support::TempDir dir;
  WriteChain(dir, c, 10000);
  auto engine = testing_support::MakeEngine(dir.path());
  const std::string error = LoadFirst(*engine, c);
  const int last = eng::AssetStore::kMaxChainDepth - 1;
  for (const std::string& m : {std::string(c.folder) + "/" + std::to_string(last) + ".json", std::string(c.field),
                               std::string("more than 64 files")}) {
    EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' not in: " << error;
  }
  // Nothing of the refused chain stays loaded, and the store still works.
  EXPECT_TRUE(engine->assets().loaded().empty());
  dir.Write("ok.json", R"({"type": "JumpSystem", "jump": true})");
  EXPECT_NO_THROW(engine->assets().Load("ok.json"));
}

TEST_P(ContentChainTest, AChainWithinTheBoundLoadsAsFarAsItsFilesGo) {
  const ChainCase& c = GetParam();
  testing_support::TempDir dir;
  WriteChain(dir, c, eng::AssetStore::kMaxChainDepth - 1);
  auto engine = testing_support::MakeEngine(dir.path());
  // Its end names a missing file: that, not the depth, is what the loader reports.
  const std::string error = LoadFirst(*engine, c);
  const std::string missing = std::string(c.folder) + "/" + std::to_string(eng::AssetStore::kMaxChainDepth - 1) + ".json";
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_EQ(error.find("more than 64"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, ContentChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
