// Where the settings file lives: the XDG data folder, one level named after the game, never
// the current folder; and a file left in the old doubled folder is brought over once.
#include "platform/store/data_folder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied before the variable is changed, since the pointer from getenv may not
  // survive setenv. A variable that was set but empty is saved as an empty string, which the
  // destructor tells apart from one that was not set.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps after another scope had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("gatecrawl-data-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    // With an error code, a folder that can't be removed does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Leaves a settings file in `dir` with one key that names its disc, so disc 5 gives discNum5 = 5
  // and a test can tell which file was read. A failed ASSERT leaves only this helper; the calling
  // test runs on, already marked as failed.
  static void write_progress(const fs::path& dir, int disc) {
    SettingsStore store;
    ASSERT_TRUE(store.open_in(dir));
    store.set_int("discNum" + std::to_string(disc), disc);
  }
  fs::path root_;
};

TEST_F(DataFolderTest, TheFolderFollowsTheXdgRules) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    fs::path expected;
  };
  const std::string xdg = (root_ / "xdg").string();
  const std::string home = (root_ / "home").string();
  const Case cases[] = {
      {"XDG_DATA_HOME wins", xdg, home, root_ / "xdg" / "gatecrawl"},
      {"else HOME's .local/share", std::nullopt, home, root_ / "home" / ".local" / "share" / "gatecrawl"},
      {"an empty XDG_DATA_HOME counts as unset", "", home, root_ / "home" / ".local" / "share" / "gatecrawl"},
      {"a relative XDG_DATA_HOME is ignored", "relative/data", home, root_ / "home" / ".local" / "share" / "gatecrawl"},
      {"neither set: no folder", std::nullopt, std::nullopt, {}},
      {"an empty HOME: no folder", std::nullopt, "", {}},
      {"a relative HOME: no folder", std::nullopt, "relative/home", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are put back at the end of each pass, so no case sees the values of the one
    // before.
    ScopedEnv set_xdg("XDG_DATA_HOME", c.xdg_data_home);
    ScopedEnv set_home("HOME", c.home);
    EXPECT_EQ(user_data_dir(), c.expected);
    EXPECT_EQ(SettingsStore::default_data_dir(), c.expected);
  }
  EXPECT_TRUE(fs::is_empty(root_));  // finding the folder creates nothing
}

TEST_F(DataFolderTest, WithNoFolderTheGamePlaysWithoutSavingAndWritesNothingHere) {
  ScopedEnv no_xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv no_home("HOME", std::nullopt);
  const fs::path here = fs::current_path();
  // The current folder becomes the empty test folder, so a file written to a relative path would
  // show up in the last check.
  fs::current_path(root_);
  LogCapture log;
  {
    // The world ends with this block, so the checks below also cover whatever its destruction
    // writes or logs.
    World world;
    SettingsStore& store = install_settings(world, "");
    EXPECT_FALSE(store.persistent());
    store.set_int("discNum1", 1);
    EXPECT_EQ(settings().get_int("discNum1", 0), 1);
  }
  // Goes back before the ASSERT below, which could return early and leave the process in a folder
  // that TearDown deletes.
  fs::current_path(here);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no data folder"));
  EXPECT_TRUE(log.contains("will not be saved"));
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(DataFolderTest, AFileInTheOldDoubledFolderIsMovedOverOnce) {
  ScopedEnv xdg("XDG_DATA_HOME", root_.string());
  const fs::path folder = root_ / "gatecrawl";
  write_progress(folder / "gatecrawl", 5);
  {
    LogCapture log;
    World world;
    SettingsStore& store = install_settings(world, "");
    EXPECT_EQ(store.file(), folder / SettingsStore::file_name);
    EXPECT_EQ(store.get_int("discNum5", 0), 5);
    // Written after the move and read again by the second start, which shows that later changes
    // land in the new file.
    store.set_int("discNum6", 6);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("moved")) << log.lines()[0];
  }
  EXPECT_FALSE(fs::exists(folder / "gatecrawl"));
  // A fresh capture sees only the second start, which must find nothing left to move and so log
  // nothing.
  LogCapture log;
  World world;
  SettingsStore& store = install_settings(world, "");
  EXPECT_EQ(store.get_int("discNum6", 0), 6);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolderTest, AFileInTheNewFolderWinsAndTheOldOneIsLeftAlone) {
  ScopedEnv xdg("XDG_DATA_HOME", root_.string());
  const fs::path folder = root_ / "gatecrawl";
  write_progress(folder / "gatecrawl", 5);
  write_progress(folder, 7);
  LogCapture log;
  World world;
  SettingsStore& store = install_settings(world, "");
  EXPECT_EQ(store.get_int("discNum7", 0), 7);
  // The two files hold different keys, so a missing discNum5 shows that the old file was not
  // merged in.
  EXPECT_FALSE(store.has_key("discNum5"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(fs::exists(folder / "gatecrawl" / SettingsStore::file_name));
}

}  // namespace
}  // namespace gc
