// The game's first start, headless: a fresh store sends the avatar to the tutorial room,
// where it takes the tutorial's disc, hands it in at the gramophone and goes back to the hub
// from the summary. The next launch opens in the hub.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string scene_after(const fs::path& folder, int frames, const std::string& script = "") {
  fs::path dump = folder / "dump.json";
  fs::remove(dump);
  std::vector<std::string> args{"--headless",           "--seed", "7",          "--frames",
                                std::to_string(frames), "--dump", dump.string()};
  if (!script.empty())
    args.insert(args.end(), {"--input", std::string(GATECRAWL_TEST_DIR) + "/flow/scripts/" + script});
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

TEST(FirstStartWalkTest, TheTutorialsDiscOpensTheHub) {
  fs::path folder = game_process::fresh_folder("first_start");
  EXPECT_EQ(scene_after(folder, 300, "tutorial_disc.txt"), "Tutorial") << "the summary is open";
  EXPECT_EQ(stored_tutorial(folder), 0) << "the hand-in wrote the tutorial's key";

  folder = game_process::fresh_folder("first_start");
  EXPECT_EQ(scene_after(folder, 520, "tutorial_disc.txt"), "SpawnWithout");
  EXPECT_EQ(scene_after(folder, 5), "Boot") << "the next launch stays in the first scene's hub";
}

TEST(FirstStartWalkTest, WithoutTheDiscEveryLaunchGoesToTheTutorial) {
  fs::path folder = game_process::fresh_folder("first_start_twice");
  EXPECT_EQ(scene_after(folder, 5), "Tutorial");
  EXPECT_EQ(scene_after(folder, 5), "Tutorial");
  EXPECT_EQ(stored_tutorial(folder), -1);
}

}  // namespace
