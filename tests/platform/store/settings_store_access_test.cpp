// How the running game reaches its settings: the world's service.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "app/options.hpp"
#include "app/systems.hpp"
#include "platform/core/world.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

fs::path fresh_dir() {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("gatecrawl-access-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

TEST(SettingsAccess, EachWorldHasItsOwnInMemoryStoreUntilOneIsInstalled) {
  {
    World first;
    SettingsStore& store = settings();
    EXPECT_EQ(&store, &first.service<SettingsStore>());
    EXPECT_FALSE(store.persistent());
    store.set_int("discNum1", 1);
    EXPECT_EQ(settings().get_int("discNum1", 0), 1);
  }
  World second;
  EXPECT_EQ(settings().get_int("discNum1", 0), 0);
}

// Nothing is shared outside a world: a store there would carry one use's values into the
// next. Code that runs outside a world is given a store of its own.
TEST(SettingsAccess, OutsideAnyWorldThereIsNoStore) {
  ASSERT_EQ(World::current(), nullptr);
  EXPECT_THROW(settings(), std::logic_error);
  {
    World world;
    settings().set_string("level", "crypt");
  }
  EXPECT_THROW(settings(), std::logic_error);
  World later;
  EXPECT_EQ(settings().get_string("level", "room"), "room");
}

TEST(SettingsAccess, TheProgramsDataFolderHoldsTheSettingsFile) {
  const fs::path dir = fresh_dir();
  {
    World world;
    app::Options options;
    options.headless = true;
    options.data_dir = (dir / "nested").string();
    ASSERT_TRUE(app::install_systems(world, options));
    EXPECT_EQ(settings().file(), dir / "nested" / SettingsStore::file_name);
    EXPECT_EQ(world.find_service<SettingsStore>(), &settings());
    settings().set_float("player_exp", 31.0f);
  }
  {
    World world;
    install_settings(world, dir / "nested");
    EXPECT_EQ(settings().get_float("player_exp", 0), 31.0f);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gc
