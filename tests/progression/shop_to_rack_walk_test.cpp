// The game itself, headless from its first scene with 500 EXP banked: the avatar buys the
// blaster in the hub's shop and walks into chapter 1's gate, and that very run's start room
// has the blaster on its rack, where the avatar takes it. Once on the first visit to the hub,
// once on the visit after a death (the hub a run returns to is another scene).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/dump_fields.hpp"
#include "../support/level_start.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct GameRun {
  json dump;
  int bought = 0;  // "weapon_blaster" in the store after the run
};

GameRun run_to(const std::string& script, int frames, float max_health) {
  fs::path folder = game_process::fresh_folder("shop_to_rack");
  test_support::tutorial_done(folder / "data");
  {
    gc::SettingsStore store;
    store.open_in(folder / "data");
    store.set_float("player_exp", 500);
    store.set_float("health", max_health);
    store.close();
  }
  fs::path dump_file = folder / "dump.json";
  game_process::Result result = game_process::run(
      folder,
      {.args = {"--headless", "--seed", "7", "--frames", std::to_string(frames), "--input",
                std::string(GATECRAWL_TEST_DIR) + "/progression/scripts/" + script, "--dump", dump_file.string()},
       .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  GameRun run;
  std::ifstream in(dump_file);
  if (in) run.dump = json::parse(in);
  gc::SettingsStore store;
  store.open_in(folder / "data");
  run.bought = store.get_int("weapon_blaster", 0);
  store.close();
  return run;
}

// The floor pick-ups lying on the start room's rack, by their item names.
std::vector<std::string> on_the_rack(const json& dump) {
  std::vector<std::string> names;
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.find("room-Start 0, 0/WeaponRack/") == std::string::npos) continue;
    for (const json& c : o["components"])
      if (c["type"] == "gun_object") names.push_back(c["fields"]["item_name"]);
  }
  return names;
}

using test_support::fields_of;

// The held weapon's sprite, as the avatar's weapon manager names it; "hands" for none.
std::string held_sprite(const json& dump) {
  const json& weapons = fields_of(dump, "guns");
  if (!weapons.contains("actual_gun")) return "<no weapon manager>";
  const int held = weapons["actual_gun"];
  return held < 0 ? "hands" : weapons["guns_sprites"][static_cast<size_t>(held)].get<std::string>();
}

TEST(ShopToRackWalkTest, AWeaponBoughtBeforeTheGateLiesInThatRunsStartRoom) {
  struct Case {
    const char* script;
    float max_health;   // 1: the first run ends at the first hit
    int before_taking;  // a frame with the avatar released in the start room, before it moves
    int taken;          // after it took what lies on the rack
  };
  for (const Case& c : {Case{"hub_buy_to_rack.txt", 100, 779, 811}, Case{"death_buy_to_rack.txt", 1, 2178, 2210}}) {
    SCOPED_TRACE(c.script);
    {
      SCOPED_TRACE("released in the start room");
      GameRun run = run_to(c.script, c.before_taking, c.max_health);
      EXPECT_EQ(run.bought, 1);
      EXPECT_EQ(run.dump["scenes"][1], "Level");
      EXPECT_EQ(fields_of(run.dump, "RoomController")["currRoom"], "room-Start 0, 0");
      EXPECT_EQ(on_the_rack(run.dump), std::vector<std::string>{"Blaster"});
      EXPECT_EQ(held_sprite(run.dump), "hands");
    }
    {
      SCOPED_TRACE("after taking it");
      GameRun run = run_to(c.script, c.taken, c.max_health);
      EXPECT_TRUE(on_the_rack(run.dump).empty());
      EXPECT_EQ(held_sprite(run.dump), "weapons/held/blaster");
    }
  }
}

}  // namespace
