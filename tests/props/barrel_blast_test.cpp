// The game itself, headless from chapter 1's gate on seed 9, on one input script: the avatar
// takes the rifle, walks into the room to the right of the start room, shoots a pot and a jug
// and then the explosive barrel with the room's four enemies around it. The store has every
// drop unlocked and a "chance" of -1, so each broken prop drops an item. The run is repeated to
// the end of each step and the dump checked there: the props broken where they stood with
// their drops beside them, the blast hurting all four enemies and killing the one beside the
// barrel, and the fire gone two seconds later with the scorch still on the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/game_process.hpp"
#include "../support/level_start.hpp"
#include "platform/store/settings_store.hpp"

namespace {

using nlohmann::json;

const std::string kRoom = "RoomController/room-Empty 1, 0/";
constexpr float kRoomX = 18;  // the room's centre in the world

// The run stopped after `frames` frames from the start (the script counts the same way).
json run_to(int frames) {
  std::filesystem::path folder = game_process::fresh_folder("barrel_blast");
  test_support::tutorial_done(folder / "data");
  gc::SettingsStore store;
  store.open_in(folder / "data");
  store.set_int("chance", -1);
  for (int i = 0; i < 4; ++i) store.set_int("unlock_" + std::to_string(i), 1);
  store.close();
  std::filesystem::path dump = folder / "dump.json";
  game_process::Result result = game_process::run(
      folder,
      {.args = {"--headless", "--seed", "9", "--scene", test_support::kLevelStart, "--frames", std::to_string(frames),
                "--input", GATECRAWL_TEST_DIR "/props/scripts/barrel_blast.txt", "--dump", dump.string()},
       .env = {}});
  EXPECT_EQ(result.exit_code, 0) << result.error_text;
  std::ifstream in(dump);
  return in ? json::parse(in) : json();
}

const json* component(const json& o, const std::string& type) {
  for (const json& c : o["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

struct Dump {
  explicit Dump(json d) : dump(std::move(d)) {}
  json dump;

  bool in_room(const json& o) const { return o["path"].get<std::string>().rfind(kRoom, 0) == 0; }
  // The room's objects carrying a component of a type.
  std::vector<const json*> with(const std::string& type) const {
    std::vector<const json*> found;
    for (const json& o : dump["objects"])
      if (in_room(o) && component(o, type)) found.push_back(&o);
    return found;
  }
  // The breakable prop of that name standing nearest to (x, y) in the room.
  const json* prop(const std::string& name, float x, float y) const {
    for (const json* o : with("destruction_object"))
      if ((*o)["name"] == name && near(*o, x, y)) return o;
    return nullptr;
  }
  // Objects anywhere carrying a component of a type, lying at (x, y) in the room.
  int lying_at(const std::string& type, float x, float y) const {
    int n = 0;
    for (const json& o : dump["objects"]) n += component(o, type) && near(o, x, y);
    return n;
  }
  int named(const std::string& name) const {
    int n = 0;
    for (const json& o : dump["objects"]) n += o["name"] == name;
    return n;
  }
  static bool near(const json& o, float x, float y) {
    return std::abs(o["position"][0].get<double>() - (kRoomX + x)) < 0.05 &&
           std::abs(o["position"][1].get<double>() - y) < 0.05;
  }
  static bool broken(const json* o) {
    const json* d = component(*o, "destruction_object");
    return !(*d)["enabled"].get<bool>() && (*d)["fields"]["isSpawning"].get<bool>();
  }
  // The shadow lies half a unit below its prop (paths do not tell props of a name apart).
  bool has_shadow(float x, float y) const {
    for (const json& o : dump["objects"])
      if (in_room(o) && o["name"] == "Shadow" && near(o, x, y - 0.5f)) return true;
    return false;
  }
};

// A drop is an item (a potion) or an ammunition box.
int drops_at(const Dump& r, float x, float y) {
  return r.lying_at("inventory_object", x, y) + r.lying_at("ammo_object", x, y);
}

TEST(BarrelBlastTest, ShotPropsBreakAndTheBarrelBlastsTheEnemiesAroundIt) {
  {
    SCOPED_TRACE("the pot and the jug shot, the barrel still standing");
    Dump r(run_to(700));
    const json* pot = r.prop("Pot", -2.9f, -3.4f);
    const json* jug = r.prop("Jug", 2.8f, 3.4f);
    const json* crate = r.prop("Crate", -7.45f, -3.65f);
    ASSERT_TRUE(pot && jug && crate);
    EXPECT_TRUE(Dump::broken(pot));
    EXPECT_TRUE(Dump::broken(jug));
    EXPECT_FALSE(Dump::broken(crate)) << "nothing hit it";
    EXPECT_FALSE(r.has_shadow(-2.9f, -3.4f));
    EXPECT_TRUE(r.has_shadow(-7.45f, -3.65f));
    EXPECT_EQ(drops_at(r, -2.9f, -3.4f), 1) << "every roll drops, once per prop";
    EXPECT_EQ(drops_at(r, 2.8f, 3.4f), 1);
    ASSERT_EQ(r.with("ExplodeObject").size(), 1u) << "seed 9 keeps this room's barrel";
    ASSERT_EQ(r.with("enemyScript").size(), 4u);
    for (const json* e : r.with("EnemyHealth")) {
      const json& f = (*component(*e, "EnemyHealth"))["fields"];
      EXPECT_EQ(f["health"], f["maxHealth"]) << "no enemy is hurt yet";
    }
  }
  {
    SCOPED_TRACE("the barrel gone off among the enemies");
    Dump r(run_to(800));
    EXPECT_TRUE(r.with("ExplodeObject").empty());
    EXPECT_EQ(r.named("Explosion"), 1);
    EXPECT_EQ(r.named("Blast"), 1) << "the fire still burns";
    std::vector<const json*> healths = r.with("EnemyHealth");
    ASSERT_EQ(healths.size(), 4u);
    int dead = 0;
    for (const json* e : healths) {
      const json& f = (*component(*e, "EnemyHealth"))["fields"];
      EXPECT_LT(f["health"].get<double>(), f["maxHealth"].get<double>()) << (*e)["path"];
      dead += f["health"].get<double>() <= 0;
    }
    EXPECT_EQ(dead, 1) << "the enemy beside the barrel";
  }
  {
    SCOPED_TRACE("two seconds on: the fire out, the scorch on the floor");
    Dump r(run_to(1000));
    EXPECT_EQ(r.named("Blast"), 0);
    EXPECT_EQ(r.named("Explosion"), 1);
    EXPECT_LE(r.with("enemyScript").size(), 3u) << "the killed enemy is gone";
  }
}

}  // namespace
