// The game itself, headless, through chapter 1's gate: an input script walks the avatar from the
// start room through two doors and back, and the dump at exit shows where everything stands.
// The same walk with the on-screen joystick in touch mode ends in the same place. The game
// runs on a copy of its assets whose Empty room has no enemies: they would chase the avatar
// and bar the doors it walks through.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../support/level_start.hpp"
#include "platform/core/asset_store.hpp"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  nlohmann::json dump;
  int exit_code = -1;
};

// The game's assets with the walking tests' quiet Empty room in place of the real one.
fs::path quiet_assets(const fs::path& dir) {
  fs::path root = dir / "assets";
  fs::remove_all(root);
  fs::copy(gc::AssetStore::default_root(), root, fs::copy_options::recursive);
  fs::copy_file(fs::path(GATECRAWL_TEST_DIR) / "dungeon/fixtures/scenes/roomEmpty.json", root / "scenes/roomEmpty.json",
                fs::copy_options::overwrite_existing);
  return root;
}

GameRun run_boot(const std::string& script, const std::string& extra, const fs::path& screenshot = {}) {
  fs::path dir = fs::temp_directory_path() / ("gatecrawl_boot_walk_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path assets = quiet_assets(dir);
  test_support::tutorial_done(dir);
  fs::path dump = dir / "dump.json";
  fs::remove(dump);
  std::string cmd = "GATECRAWL_ASSETS='" + assets.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                    std::string(GATECRAWL_BINARY) + "' --headless --seed 7 --frames 1621 --scene " +
                    std::string(test_support::kLevelStart) + " " + extra + " --input '" + GATECRAWL_TEST_DIR +
                    "/dungeon/scripts/" + script + "' --data-dir '" + dir.string() + "' --dump '" + dump.string() +
                    "'" + (screenshot.empty() ? "" : " --screenshot '" + screenshot.string() + "'") +
                    " >/dev/null 2>&1";
  GameRun run;
  run.exit_code = WEXITSTATUS(std::system(cmd.c_str()));
  fs::remove_all(assets);
  std::ifstream in(dump);
  if (in) run.dump = nlohmann::json::parse(in);
  return run;
}

// The dump's objects by name, and the first component of a type anywhere.
struct Dump {
  explicit Dump(const nlohmann::json& j) {
    for (const auto& o : j["objects"]) {
      by_name[o["name"]] = o;
      for (const auto& c : o["components"])
        if (!components.count(c["type"])) components[c["type"]] = {o, c["fields"]};
    }
  }
  const nlohmann::json& fields(const std::string& type) { return components.at(type).second; }
  const nlohmann::json& object_of(const std::string& type) { return components.at(type).first; }
  bool active(const std::string& name) { return by_name.at(name)["active"]; }
  std::map<std::string, nlohmann::json> by_name;
  std::map<std::string, std::pair<nlohmann::json, nlohmann::json>> components;
};

void expect_back_in_the_start_room(const GameRun& run) {
  ASSERT_EQ(run.exit_code, 0);
  Dump d(run.dump);
  // The walk needs seed 7's layout: the start room with (1, 0) and (2, 0) to its right.
  ASSERT_TRUE(d.by_name.count("room-Empty 1, 0") && d.by_name.count("room-Empty 2, 0"))
      << "seed 7 no longer lays out (1, 0) and (2, 0); choose a seed that does for this walk";
  const auto& controller = d.fields("RoomController");
  EXPECT_EQ(controller["currRoom"], "room-Start 0, 0");
  EXPECT_EQ(controller["playerX"], 0);
  EXPECT_EQ(controller["playerY"], 0);
  const auto& map = d.fields("minimap");
  EXPECT_EQ(map["minimap_icons"], (nlohmann::json{"0,0", "1,0", "2,0"}));
  EXPECT_EQ(map["room_seen"], 3);
  int total = map["room_max"];
  EXPECT_EQ(total, static_cast<int>(controller["loadedRooms"].size()));
  EXPECT_EQ(d.by_name.at("RoomsSeen")["components"][1]["fields"]["text"], "Rooms seen: 3/" + std::to_string(total));
  // The camera has glided back onto the start room's centre.
  const auto& camera = d.object_of("CameraController")["position"];
  EXPECT_NEAR(camera[0].get<double>(), 0, 0.01);
  EXPECT_NEAR(camera[1].get<double>(), 0, 0.01);
  EXPECT_EQ(d.fields("CameraController")["currRoom"], "room-Start 0, 0");
  // The active window: the start room and its neighbours, nothing farther.
  EXPECT_TRUE(d.active("room-Start 0, 0"));
  EXPECT_TRUE(d.active("room-Empty 1, 0"));
  EXPECT_FALSE(d.active("room-Empty 2, 0"));
  // The avatar is back inside the start room.
  double x = d.by_name.at("Player")["position"][0];
  EXPECT_LT(std::abs(x), 8.5);
}

TEST(BootWalkTest, KeyboardThroughTwoDoorsAndBack) {
  expect_back_in_the_start_room(run_boot("boot_two_doors_and_back.txt", ""));
}

TEST(BootWalkTest, TouchJoystickThroughTwoDoorsAndBack) {
  fs::path shot = fs::temp_directory_path() / ("gatecrawl_boot_walk_touch_" + std::to_string(::getpid()) + ".png");
  fs::remove(shot);
  GameRun run = run_boot("boot_two_doors_and_back_touch.txt", "--touch", shot);
  expect_back_in_the_start_room(run);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);
  Dump d(run.dump);
  EXPECT_TRUE(d.active("TouchControls"));
  EXPECT_FALSE(d.active("Crosshair"));
}

}  // namespace
