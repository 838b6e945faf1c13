/*
 * Puts damaged bytes in place of the game's font and checks that the start is refused. The first
 * test builds the engine in this process and reads the error it throws; the second runs the game
 * and looks only at its exit status. Both work on a copy of the content folder made of links, in
 * which the font alone is a real file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_error.h"
#include "support/run_game.h"
#include "support/linked_content.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

const std::string kFont = "fonts/DejaVuSans.ttf";

// The shipped content folder, each file linked, but the font written anew with `bytes`.
void ContentWithFont(const std::string& root, const std::string& bytes) {
  // The font is left out of the linking, so the stream below creates a new file and does not write
  // through a link into the shipped one.
  testing_support::LinkShippedContent(root, kFont);
  std::ofstream(fs::path(root) / kFont, std::ios::binary) << bytes;
}

// Gives the first `count` bytes of a shipped file, or fewer if the file is shorter.
std::string ShippedBytes(const std::string& rel, std::size_t count) {
  std::ifstream in(fs::path(RIDGERUN_SOURCE_CONTENT) / rel, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Cuts the buffer to what was read; a 600-byte file asked for 1000 would otherwise end in 400
  // zero bytes.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A damaged font left every text of the game blank, and the run ended with status 0.
TEST(DamagedFontTest, IsRefusedAtStartNamingTheProjectFieldAndTheFile) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", ShippedBytes(kFont, 1000)},
      {"a picture", ShippedBytes("art/banner.png", 4000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    ContentWithFont(dir.File("content"), c.bytes);
    std::string error;
    try {
      // The engine is dropped at once, since only the throw matters. An exception of another type
      // is not caught here and fails the test.
      testing_support::MakeFullEngine(dir.File("content"), dir.File("data"));
    } catch (const eng::ContentError& e) {
      error = e.what();
    }
    // No throw leaves the text empty, and the searches below would then say little about the
    // cause.
    ASSERT_FALSE(error.empty()) << "started without a word";
    EXPECT_NE(error.find("project.json"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'ui.font'"), std::string::npos) << error;
    EXPECT_NE(error.find(kFont), std::string::npos) << error;
  }
}

TEST(DamagedFontTest, TheGameEndsWithStatusOneAndTheShippedFontStarts) {
  testing_support::TempDir dir;
  ContentWithFont(dir.File("content"), ShippedBytes(kFont, 1000));
  // The frame limit lets the run with the good font end by itself.
  const std::vector<std::string> run = {"--headless", "--frames", "3", "--data-dir", dir.File("data")};
  std::vector<std::string> damaged = run;
  damaged.insert(damaged.end(), {"--content", dir.File("content")});
  EXPECT_EQ(testing_support::RunGame(damaged), 1);
  // The same arguments with the shipped content must give 0, which shows that the 1 above comes
  // from the font and not from the way the game was called.
  std::vector<std::string> shipped = run;
  shipped.insert(shipped.end(), {"--content", RIDGERUN_SOURCE_CONTENT});
  EXPECT_EQ(testing_support::RunGame(shipped), 0);
}

}  // namespace
