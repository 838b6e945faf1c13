// Where the shipped game keeps its progress when no --data-dir is given: the XDG data folder,
// never the folder it was started in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

// Sets or clears an environment variable for one case and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may stop being valid when the
    // variable is changed. If there was no variable, old_ stays empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was not set before is removed again, not left as an empty one.
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

// Makes a folder, works in it and goes back to the old one at the end of the scope. The old path
// is read in the initialiser, before the constructor body changes it.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

TEST(DataFolderTest, TheWonLevelIsSavedInTheUsersDataFolderOrNowhere) {
  const struct {
    const char* how;
    const char* home;  // under the case's folder
    // A leading '@' stands for the case's own folder, whose path is not known until the test runs;
    // no value means the variable is unset.
    std::optional<std::string> xdg;
    const char* store;  // where the progress lands, under the case's folder; null: nowhere
  } cases[] = {
      {"home alone", "home", std::nullopt, "home/.local/share/ridgerun/ridgerun/store.json"},
      {"an absolute XDG_DATA_HOME", "home", "@/xdg", "xdg/ridgerun/ridgerun/store.json"},
      {"a relative XDG_DATA_HOME is ignored", "home", "rel/data", "home/.local/share/ridgerun/ridgerun/store.json"},
      {"a home that cannot hold folders", "afile/home", std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    testing_support::TempDir dir;
    // A plain file, so that a home of "afile/home" can never be created.
    dir.Write("afile", "not a folder");
    std::optional<std::string> xdg = c.xdg;
    // Drops the '@' and puts the folder's path in front: "@/xdg" becomes that path followed by
    // "/xdg". "rel/data" passes unchanged and stays relative.
    if (xdg && xdg->starts_with("@")) xdg = dir.path() + xdg->substr(1);
    // Declared after the temporary folder, so both variables are put back before that folder goes.
    ScopedVariable home("HOME", dir.File(c.home));
    ScopedVariable data("XDG_DATA_HOME", xdg);
    int status = 0;
    {
      // The block ends right after the run, so the working folder is restored before the checks
      // and before the temporary folder is removed.
      ScopedWorkingFolder cwd(dir.File("started_here"));
      // No --data-dir is passed, which leaves the choice of folder to the two variables. The
      // output goes to a file outside the starting folder, which must stay empty.
      status = testing_support::RunGame(
          {"--headless", "--scene", "test_level", "--input",
           std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/test_level_full_run.txt", "--frames", "700"},
          dir.File("out.txt"));
    }
    // This holds for the last case too: a game that cannot save still runs and ends normally.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("started_here"))) << "the game wrote where it was started";
    const std::string out = dir.Read("out.txt");
    if (c.store != nullptr) {
      EXPECT_NE(dir.Read(c.store).find("max_level"), std::string::npos) << out;
      EXPECT_EQ(out.find("will not be saved"), std::string::npos) << out;
    } else {
      // The warning has to name the full default path under the home, not just say that saving
      // failed.
      const std::string folder = dir.File("afile/home/.local/share/ridgerun/ridgerun");
      EXPECT_NE(out.find("[warning] store: cannot create folder " + folder), std::string::npos) << out;
      EXPECT_NE(out.find("progress of this run will not be saved"), std::string::npos) << out;
    }
  }
}

}  // namespace
