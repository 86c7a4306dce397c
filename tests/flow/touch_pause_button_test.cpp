// The game itself, headless in the hub with the on-screen controls: the pause button next to
// the timer stands aside while the skill board or the shop is open (it would sit on the
// screen's frame) and is back once the screen is closed. Without touch it never shows.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The dump's object at `path`, or null.
const json* object_at(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

bool screen_open(const json& dump, const std::string& stand) {
  const json* screen = object_at(dump, "Hub/Stands/" + stand + "/Screen");
  if (!screen) return false;
  for (const json& c : (*screen)["components"])
    if (c["type"] == "Canvas") return c.value("enabled", true);
  return false;
}

TEST(TouchPauseButtonTest, StandsAsideWhileAStandScreenIsOpen) {
  struct Case {
    const char* what;
    int frames;
    bool touch;
    const char* open;  // the stand whose screen is open, "" for none
    bool button_shown;
  };
  const Case cases[] = {
      {"in the hub", 211, true, "", true},
      {"the skill board open", 226, true, "SkillsStand", false},
      {"the board closed", 236, true, "", true},
      {"the shop open", 306, true, "ShopStand", false},
      {"keyboard and mouse: never shown", 236, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = game_process::fresh_folder("touch_pause_button");
    test_support::tutorial_done(folder / "data");
    const fs::path dump_file = folder / "dump.json";
    std::vector<std::string> args{"--headless",
                                  "--seed",
                                  "7",
                                  "--frames",
                                  std::to_string(c.frames),
                                  "--input",
                                  std::string(GATECRAWL_TEST_DIR) + "/flow/scripts/hub_screens_touch.txt",
                                  "--dump",
                                  dump_file.string()};
    if (c.touch) args.push_back("--touch");
    game_process::Result result = game_process::run(folder, {.args = args, .env = {}});
    ASSERT_EQ(result.exit_code, 0) << result.error_text;
    std::ifstream in(dump_file);
    ASSERT_TRUE(in);
    const json dump = json::parse(in);
    for (const char* stand : {"SkillsStand", "ShopStand"})
      EXPECT_EQ(screen_open(dump, stand), std::string(c.open) == stand) << stand;
    const json* button = object_at(dump, "Interface/PauseMenu/PauseTouchButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["active"], c.button_shown);
  }
}

}  // namespace
