// The game's first start, headless: a fresh store sends the avatar to the tutorial room, and
// so does every launch until the tutorial's disc is handed in (tests/story/tutorial_walk_test
// plays the tutorial through to the hub).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string scene_after(const fs::path& folder, int frames) {
  fs::path dump = folder / "dump.json";
  fs::remove(dump);
  std::vector<std::string> args{"--headless",           "--seed", "7",          "--frames",
                                std::to_string(frames), "--dump", dump.string()};
  game_process::Result result = game_process::run(folder, {.args = args, .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  std::ifstream in(dump);
  if (!in) return "";
  json d = json::parse(in);
  return d["scenes"].size() > 1 ? d["scenes"][1].get<std::string>() : "";
}

int stored_tutorial(const fs::path& folder) {
  gc::SettingsStore store;
  store.open_in(folder / "data");
  const int value = store.get_int("discNum0", -1);
  store.close();
  return value;
}

TEST(FirstStartWalkTest, WithoutTheDiscEveryLaunchGoesToTheTutorial) {
  fs::path folder = game_process::fresh_folder("first_start_twice");
  EXPECT_EQ(scene_after(folder, 5), "Tutorial");
  EXPECT_EQ(scene_after(folder, 5), "Tutorial");
  EXPECT_EQ(stored_tutorial(folder), -1);
}

}  // namespace
