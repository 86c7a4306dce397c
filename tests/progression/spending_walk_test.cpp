// The game itself, headless in the hub with 500 EXP banked: the avatar walks to the skill
// board, learns Health I and II and Backpack I with the mouse, closes the board, steps down to
// the shop and buys the blaster. The store holds the levels, the weapon and what is left of
// the bank, and the HUD shows the new maximum health and a second backpack slot.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json& fields_of(const json& dump, const std::string& object, const std::string& type) {
  static const json none = json::object();
  for (const json& o : dump["objects"])
    if (o["name"] == object)
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
  return none;
}

TEST(SpendingWalkTest, TheSkillBoardAndTheShopSpendTheBank) {
  fs::path folder = game_process::fresh_folder("spending_walk");
  test_support::tutorial_done(folder / "data");
  {
    gc::SettingsStore store;
    store.open_in(folder / "data");
    store.set_float("player_exp", 500);
    store.close();
  }
  fs::path dump_file = folder / "dump.json";
  game_process::Result result = game_process::run(
      folder,
      {.args = {"--headless", "--seed", "7", "--frames", "351", "--input",
                std::string(GATECRAWL_TEST_DIR) + "/progression/scripts/hub_spend.txt", "--dump", dump_file.string()},
       .env = {}});
  ASSERT_EQ(result.exit_code, 0) << result.error_text;

  gc::SettingsStore store;
  store.open_in(folder / "data");
  EXPECT_FLOAT_EQ(store.get_float("health", 0), 150);
  EXPECT_EQ(store.get_int("backpack_size", 0), 2);
  EXPECT_EQ(store.get_int("weapon_blaster", 0), 1);
  EXPECT_FLOAT_EQ(store.get_float("player_exp", -1), 500 - 50 - 100 - 50 - 150);
  EXPECT_FLOAT_EQ(store.get_float("shield", -1), -1) << "nothing else was bought";
  store.close();

  std::ifstream in(dump_file);
  ASSERT_TRUE(in);
  const json dump = json::parse(in);
  const json& avatar = fields_of(dump, "Player", "player");
  EXPECT_EQ(avatar["maxHealth"], 150.0);
  EXPECT_EQ(avatar["health"], 150.0);
  EXPECT_EQ(avatar["wholeExp"], 150.0);
  EXPECT_EQ(fields_of(dump, "Player", "Inventory")["size"], 2);
  // On the HUD: the health label reads the new maximum, and two empty slots show.
  int empty_slots = 0;
  bool health_label = false;
  for (const json& o : dump["objects"])
    for (const json& c : o["components"])
      if (c["type"] == "Text" && o["active_in_hierarchy"] == true) {
        if (c["fields"]["text"] == "Empty") ++empty_slots;
        if (c["fields"]["text"] == "150" && o["path"].get<std::string>().find("HUD") != std::string::npos)
          health_label = true;
      }
  EXPECT_EQ(empty_slots, 2);
  EXPECT_TRUE(health_label);
  // Both screens are shut again.
  for (const char* stand : {"Stands/SkillsStand/Screen", "Stands/ShopStand/Screen"}) {
    int found = 0;
    for (const json& o : dump["objects"]) {
      if (!o["path"].get<std::string>().ends_with(stand)) continue;
      ++found;
      EXPECT_EQ(o["components"][0]["enabled"], false) << stand;
    }
    EXPECT_EQ(found, 1) << stand;
  }
}

}  // namespace
