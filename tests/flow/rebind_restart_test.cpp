// A key remapped on the settings panel works after a restart: one run of the game rebinds
// pause to P through the panel, the next run on the same settings file pauses with P and no
// longer with Escape.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"

namespace {

using nlohmann::json;

json run(const std::filesystem::path& folder, const std::string& script, int frames) {
  const std::filesystem::path dump = folder / "dump.json";
  std::filesystem::remove(dump);
  game_process::Result r = game_process::run(
      folder,
      {.args = {"--headless", "--seed", "7", "--scene", test_support::kLevelStart, "--frames", std::to_string(frames),
                "--input", std::string(GATECRAWL_TEST_DIR) + "/flow/scripts/" + script, "--dump", dump.string()},
       .env = {}});
  EXPECT_EQ(r.exit_code, 0) << r.error_text;
  std::ifstream in(dump);
  return in ? json::parse(in) : json();
}

bool paused(const json& dump) {
  for (const json& o : dump["objects"])
    for (const json& c : o["components"])
      if (c["type"] == "PauseButton") return c["fields"]["isPaused"];
  return false;
}

TEST(RebindRestartTest, APauseKeyRemappedOnThePanelWorksAfterARestart) {
  const std::filesystem::path folder = game_process::fresh_folder("rebind_restart");
  test_support::tutorial_done(folder / "data");
  run(folder, "rebind_pause.txt", 425);
  {
    gc::SettingsStore store;
    ASSERT_TRUE(store.open_in(folder / "data"));
    EXPECT_EQ(store.get_string("bind_key_pause", ""), "P");
  }
  EXPECT_FALSE(paused(run(folder, "pause_with_p.txt", 385))) << "Escape no longer pauses";
  EXPECT_TRUE(paused(run(folder, "pause_with_p.txt", 395))) << "P does";
  std::filesystem::remove_all(folder);
}

}  // namespace
