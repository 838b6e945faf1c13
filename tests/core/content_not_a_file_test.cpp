#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/linked_content.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// The shipped content folder, each file linked, but `file` replaced by what `make` puts there.
void ContentWith(const std::string& root, const std::string& file, const std::function<void(const fs::path&)>& make) {
  testing_support::LinkShippedContent(root, file);
  make(fs::path(root) / file);
}

// A pipe in place of a content file (a scene, a map, a sound) hung the game at the open, a link
// to /dev/zero read until memory ran out, and a folder read as an empty file.
TEST(ContentNotAFileTest, APipeADeviceOrAFolderInPlaceOfAContentFileIsRefusedNamingIt) {
  const struct {
    const char* name;
    const char* file;
    const char* scene;
    std::function<void(const fs::path&)> make;
    const char* says;
  } cases[] = {
      {"a pipe", "levels/test_level.tmj", "test_level", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
       "not a regular file"},
      {"a device", "templates/Hero.json", "test_level", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a folder", "scenes/MainMenu.json", "MainMenu", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
      {"a pipe for a sound", "audio/sfx/jump.wav", "Start", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
       "not a regular file"},
  };
  // A hang is the fault: the test process ends with SIGALRM rather than waiting for ever.
  ::alarm(60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    ContentWith(dir.File("content"), c.file, c.make);
    auto engine = testing_support::MakeFullEngine(dir.File("content"), dir.File("data"));
    if (std::string(c.scene) != "Start") {
      ASSERT_TRUE(engine->LoadSceneNow("Start"));
    }
    std::string error;
    EXPECT_FALSE(engine->LoadSceneNow(c.scene, &error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  ::alarm(0);
}

}  // namespace
