// The game itself, headless from its first scene, on one input script that takes the rifle in
// the start room and clears the room to its right of its three enemies. The run is repeated to
// the end of each step and the dump checked there: the enemies patrolling under blue cones,
// the fight with the room barred, hits with numbers and blood, the deaths paying their orbs
// into the run's experience, and the barriers down again once the room is clear.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

const std::string kRoom = "RoomController/room-Empty 1, 0/";

// `frames` counts from the level's load; the run adds the gate's wait in front of it.
json run_to(int frames) { return test_support::level_run_dump("room_fight", "enemies/scripts/room_fight.txt", frames); }

bool in_room(const json& o) { return o["path"].get<std::string>().rfind(kRoom, 0) == 0; }

const json* component(const json& o, const std::string& type) {
  for (const json& c : o["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

struct Fight {
  explicit Fight(json d) : dump(std::move(d)) {}
  json dump;

  // The fields of every component of a type, in the fight's room or anywhere.
  std::vector<const json*> fields(const std::string& type, bool room_only) const {
    std::vector<const json*> found;
    for (const json& o : dump["objects"])
      if (const json* c = component(o, type); c && (!room_only || in_room(o))) found.push_back(&(*c)["fields"]);
    return found;
  }
  std::vector<const json*> enemies() const { return fields("enemyScript", true); }
  const json& player() const { return *fields("player", false).at(0); }
  const json& lock() const { return *fields("EnemySpawnManager", true).at(0); }
  std::vector<std::string> cone_materials() const {
    std::vector<std::string> found;
    for (const json* f : fields("MeshRenderer", true)) found.push_back((*f)["material"]);
    return found;
  }
  int barriers_up() const {
    int up = 0;
    for (const json& o : dump["objects"])
      if (in_room(o) && o["name"].get<std::string>().rfind("Barrier_", 0) == 0 && o["active_in_hierarchy"].get<bool>())
        ++up;
    return up;
  }
  int count(const std::string& type) const { return static_cast<int>(fields(type, false).size()); }
};

int count_state(const Fight& f, int state) {
  int n = 0;
  for (const json* e : f.enemies()) n += (*e)["e"] == state;
  return n;
}

constexpr int kIdle = 0, kChase = 1;

TEST(RoomFightTest, TheRoomIsFoughtAndClearedStepByStep) {
  double exp_after_first_death = 0;
  {
    SCOPED_TRACE("inside the door, not yet seen");
    Fight f(run_to(379));
    ASSERT_EQ(f.enemies().size(), 3u);
    EXPECT_EQ(count_state(f, kIdle), 3);
    EXPECT_EQ(f.cone_materials(), (std::vector<std::string>{"cone_blue", "cone_blue", "cone_blue"}));
    EXPECT_FALSE(f.player()["inCombat"].get<bool>());
    EXPECT_TRUE(f.lock()["isOpen"].get<bool>());
    EXPECT_EQ(f.barriers_up(), 0);
    EXPECT_EQ(f.player()["exp"], 0.0);
  }
  {
    SCOPED_TRACE("spotted: the room is barred while the fight goes on");
    Fight f(run_to(400));
    EXPECT_GE(count_state(f, kChase), 1);
    std::vector<std::string> cones = f.cone_materials();
    EXPECT_NE(std::find(cones.begin(), cones.end(), "cone_red"), cones.end());
    EXPECT_TRUE(f.player()["inCombat"].get<bool>());
    EXPECT_FALSE(f.lock()["isOpen"].get<bool>());
    EXPECT_EQ(f.barriers_up(), 4);
    // The first hits show their numbers; the blood handler has a burst in the air.
    EXPECT_GE(f.count("FloatingText"), 1);
    bool hurt = false;
    for (const json* h : f.fields("EnemyHealth", true))
      hurt = hurt || (*h)["health"].get<double>() < (*h)["maxHealth"].get<double>();
    EXPECT_TRUE(hurt);
  }
  {
    SCOPED_TRACE("the first enemy dead and its orbs paid");
    Fight f(run_to(545));
    EXPECT_EQ(f.enemies().size(), 2u);
    exp_after_first_death = f.player()["exp"].get<double>();
    EXPECT_GT(exp_after_first_death, 0.0);
    EXPECT_EQ(f.count("loot_follow"), 0);  // every orb has reached the avatar
  }
  {
    SCOPED_TRACE("the room cleared: barriers down, all the experience in");
    Fight f(run_to(1500));
    EXPECT_TRUE(f.enemies().empty());
    EXPECT_EQ(f.count("loot_follow"), 0);
    EXPECT_FALSE(f.player()["inCombat"].get<bool>());
    EXPECT_TRUE(f.lock()["isOpen"].get<bool>());
    EXPECT_EQ(f.barriers_up(), 0);
    EXPECT_GT(f.player()["health"].get<double>(), 0.0);
    // The two later deaths paid their orbs on top of the first one's.
    EXPECT_GT(f.player()["exp"].get<double>(), exp_after_first_death);
  }
}

}  // namespace
