// The game itself, headless, played with the virtual controller only, with two backpack slots:
// it takes the health potion and the old key, then works the backpack with its buttons: LT
// under the pause drops nothing, RB chooses the key, LB finds no use for it, LT drops it (the
// choice goes back to the potion) and LB drinks the potion.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The run stopped `frames` frames into the script (counted from the start, the gate's wait
// included); its dump.
json run_to(int frames) {
  const fs::path folder = game_process::fresh_folder("pad_backpack");
  test_support::tutorial_done(folder / "data");
  {
    gc::SettingsStore store;
    store.open_in(folder / "data");
    store.set_int("backpack_size", 2);
    store.close();
  }
  const fs::path dump = folder / "dump.json";
  game_process::Result result = game_process::run(
      folder, {.args = {"--headless", "--seed", "7", "--scene", test_support::kLevelStart, "--data-dir",
                        (folder / "data").string(), "--frames", std::to_string(frames), "--input",
                        std::string(GATECRAWL_TEST_DIR) + "/items/scripts/pad_backpack.txt", "--dump", dump.string()},
               .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  std::ifstream in(dump);
  return in ? json::parse(in) : json();
}

const json& fields_of(const json& dump, const std::string& path, const std::string& type) {
  static const json none = json::object();
  for (const json& o : dump["objects"])
    if (o["path"] == path)
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
  return none;
}

// What the slot holds: the name of its entry's object, "" when empty.
std::string entry_in(const json& dump, int slot) {
  const std::string under = "Player/HUD/Backpack/Frame" + std::to_string(slot) + "/Slot" + std::to_string(slot) + "/";
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(under, 0) == 0 && path.ends_with("Entry") && path.find('/', under.size()) == std::string::npos)
      return o["name"];
  }
  return "";
}

bool key_on_the_floor(const json& dump) {
  for (const json& o : dump["objects"])
    for (const json& c : o["components"])
      if (c["type"] == "inventory_object" && c["fields"]["item_name"] == "Old key") return true;
  return false;
}

TEST(PadBackpackTest, TheControllerChoosesUsesAndDropsBackpackItems) {
  struct Case {
    const char* what;
    int frame;
    int chosen;
    const char *slot0, *slot1;
    bool key_on_floor;
  };
  const Case cases[] = {
      {"both taken with Y; LT under the pause dropped nothing", 530, 0, "HealthPotionEntry", "OldKeyEntry", false},
      {"RB chose the key", 538, 1, "HealthPotionEntry", "OldKeyEntry", false},
      {"LB: the key has no use and stays", 543, 1, "HealthPotionEntry", "OldKeyEntry", false},
      {"LT dropped the key; the choice is back on the potion", 550, 0, "HealthPotionEntry", "", true},
      {"LB drank the potion", 560, 0, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json dump = run_to(c.frame);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(fields_of(dump, "Player", "Inventory")["chosen"], c.chosen);
    EXPECT_EQ(entry_in(dump, 0), c.slot0);
    EXPECT_EQ(entry_in(dump, 1), c.slot1);
    EXPECT_EQ(key_on_the_floor(dump), c.key_on_floor);
  }
}

}  // namespace
