// The game itself, headless: the hub a death's Respawn returns to shows the same interface as
// the first visit. The interface, the avatar's HUD and the weapon manager live across scene
// loads, so whatever the level left switched on or written there would still be on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Headless runs on seed 7 from the normal start with the tutorial done; a maximum health of
// 1 makes the first hit in the level a death.
json run_game(const std::string& name, const std::vector<std::string>& args) {
  fs::path folder = game_process::fresh_folder(name);
  test_support::tutorial_done(folder / "data");
  {
    gc::SettingsStore store;
    store.open_in(folder / "data");
    store.set_float("health", 1);
    store.close();
  }
  fs::path dump_file = folder / "dump.json";
  std::vector<std::string> all{"--headless", "--seed", "7", "--dump", dump_file.string()};
  all.insert(all.end(), args.begin(), args.end());
  game_process::Result result = game_process::run(folder, {.args = all, .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  json dump;
  std::ifstream in(dump_file);
  if (in) dump = json::parse(in);
  fs::remove_all(folder);
  return dump;
}

const json* component(const json& object, const std::string& type) {
  for (const json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// What the player sees of the interface: every label's text and every image's sprite that is
// drawn, by object path. Drawn means switched on, on an active object, not faded out (alpha
// 00) and under no switched-off canvas.
std::map<std::string, std::string> drawn_interface(const json& dump) {
  std::map<std::string, const json*> by_path;
  for (const json& o : dump["objects"]) by_path[o["path"]] = &o;
  auto under_hidden_canvas = [&](const std::string& path) {
    for (size_t end = path.find('/');; end = path.find('/', end + 1)) {
      auto it = by_path.find(path.substr(0, end));
      const json* canvas = it == by_path.end() ? nullptr : component(*it->second, "Canvas");
      if (canvas && !(*canvas)["enabled"].get<bool>()) return true;
      if (end == std::string::npos) return false;
    }
  };
  std::map<std::string, std::string> drawn;
  for (const auto& [path, object] : by_path) {
    if (!path.starts_with("Interface/") && !path.starts_with("Player/HUD")) continue;
    if (!(*object)["active_in_hierarchy"].get<bool>() || under_hidden_canvas(path)) continue;
    for (const auto& [type, field] : {std::pair{"Text", "text"}, std::pair{"Image", "sprite"}}) {
      const json* c = component(*object, type);
      if (!c || !(*c)["enabled"].get<bool>()) continue;
      const json& fields = (*c)["fields"];
      if (fields.value("color", std::string()).ends_with("00")) continue;
      drawn[path + " " + type] = fields[field].is_string() ? fields[field].get<std::string>() : "<none>";
    }
  }
  return drawn;
}

bool canvas_on(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path)
      if (const json* canvas = component(o, "Canvas")) return (*canvas)["enabled"];
  ADD_FAILURE() << "no canvas at " << path;
  return false;
}

std::string text_at(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path)
      if (const json* label = component(o, "Text")) return (*label)["fields"]["text"];
  return "<no label at " + path + ">";
}

TEST(RespawnHubTest, TheHubAfterADeathShowsTheInterfaceOfTheFirstVisit) {
  // Both two seconds after the arrival curtain began to open: at frame 121 on the first
  // visit, at frame 1466 after the Respawn pressed at frame 1223.
  const json first = run_game("respawn_hub_first", {"--frames", "240"});
  const json back = run_game(
      "respawn_hub_back",
      {"--frames", "1591", "--input", std::string(GATECRAWL_TEST_DIR) + "/progression/scripts/death_to_hub.txt"});
  ASSERT_FALSE(first.is_null() || back.is_null());
  EXPECT_EQ(first["scenes"][1], "Boot");
  ASSERT_EQ(back["scenes"][1], "SpawnWithout") << "the run died and respawned";
  EXPECT_EQ(text_at(back, "Interface/Summary/Header"), "YOU DIED!");

  // The two the eye catches first: the level's minimap and the empty hand's name.
  EXPECT_FALSE(canvas_on(back, "Interface/MinimapCanvas"));
  EXPECT_EQ(text_at(back, "Player/HUD/WeaponPanel/GunName"), "Hands");

  const auto seen_first = drawn_interface(first);
  const auto seen_back = drawn_interface(back);
  // Health, shield, EXP, the weapon panel and the backpack are all drawn (the run timer is not:
  // the hub is not timed).
  for (const char* part : {"Player/HUD/HealthText Text", "Player/HUD/ShieldText Text", "Player/HUD/ExpText Text",
                           "Player/HUD/WeaponPanel/GunIcon Image", "Player/HUD/WeaponPanel/AmmoText Text",
                           "Player/HUD/Backpack/Frame0/Slot0/Label Text"})
    EXPECT_TRUE(seen_first.count(part)) << part;
  for (const auto& [part, shown] : seen_first) {
    auto it = seen_back.find(part);
    EXPECT_EQ(it == seen_back.end() ? "<not drawn>" : it->second, shown) << part;
  }
  for (const auto& [part, shown] : seen_back)
    EXPECT_TRUE(seen_first.count(part)) << part << " is drawn only after the respawn: " << shown;
}

}  // namespace
