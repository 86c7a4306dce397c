// The game itself, headless from its first scene, on two input scripts through the start
// room: with the keyboard and mouse it takes the health potion and drinks it from the
// backpack, takes the old key and drops it again, and opens and closes the shop stand's
// screen; with the on-screen controls it does the potion and the skill board through TAKE.
// Each run goes to the end of a step and the dump is checked there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

// `frames` counts from the level's load; the run adds the gate's wait in front of it.
json run_to(const std::string& script, int frames, bool touch) {
  return test_support::level_run_dump("items_walk", "items/scripts/" + script, frames, touch);
}

struct Scene {
  json dump;
  // Fields of every component of a type, with its object.
  std::vector<std::pair<const json*, const json*>> all(const std::string& type) const {
    std::vector<std::pair<const json*, const json*>> found;
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) found.push_back({&o, &c});
    return found;
  }
  std::string slot_label() const {
    for (const json& o : dump["objects"])
      if (o["path"] == "Player/HUD/Backpack/Frame0/Slot0/Label")
        for (const json& c : o["components"])
          if (c["type"] == "Text") return c["fields"]["text"];
    return "(no label)";
  }
  json slot_full() const { return all("Inventory").at(0).second->at("fields")["isFull"]; }
  // The world item of this name lying anywhere, with its position; null when none.
  const json* on_floor(const std::string& item_name, json* position = nullptr) const {
    for (auto [o, c] : all("inventory_object"))
      if ((*c)["fields"]["item_name"] == item_name) {
        if (position) *position = (*o)["position"];
        return c;
      }
    return nullptr;
  }
  // Whether the screen of the stand whose object is named `stand` is open.
  bool screen_open(const std::string& stand) const {
    for (auto [o, c] : all("Canvas")) {
      const std::string path = (*o)["path"];
      if (path.ends_with(stand + "/Screen")) return (*c)["enabled"];
    }
    ADD_FAILURE() << "no screen under " << stand;
    return false;
  }
  json player_position() const {
    for (const json& o : dump["objects"])
      if (o["path"] == "Player") return o["position"];
    return json::array({0, 0, 0});
  }
};

double distance(const json& a, const json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

TEST(ItemsWalkTest, KeyboardAndMouse) {
  const char* script = "items_walk.txt";
  {
    SCOPED_TRACE("the potion in the backpack");
    Scene s{run_to(script, 252, false)};
    EXPECT_EQ(s.slot_label(), "Health potion");
    EXPECT_EQ(s.slot_full(), json::array({true}));
    EXPECT_EQ(s.on_floor("Health potion"), nullptr);
    EXPECT_EQ(s.all("HealthPotion").size(), 1u);
  }
  {
    SCOPED_TRACE("the potion drunk");
    Scene s{run_to(script, 264, false)};
    EXPECT_EQ(s.slot_label(), "Empty");
    EXPECT_EQ(s.slot_full(), json::array({false}));
    EXPECT_TRUE(s.all("HealthPotion").empty());
    EXPECT_EQ(s.all("player").at(0).second->at("fields")["health"], 100.0) << "capped at the maximum";
  }
  {
    SCOPED_TRACE("the key in the backpack");
    Scene s{run_to(script, 397, false)};
    EXPECT_EQ(s.slot_label(), "Old key");
    EXPECT_EQ(s.on_floor("Old key"), nullptr);
  }
  {
    SCOPED_TRACE("the key dropped at the avatar's feet");
    Scene s{run_to(script, 406, false)};
    EXPECT_EQ(s.slot_label(), "Empty");
    EXPECT_EQ(s.slot_full(), json::array({false}));
    json at;
    ASSERT_NE(s.on_floor("Old key", &at), nullptr);
    EXPECT_LT(distance(at, s.player_position()), 0.1);
  }
  {
    SCOPED_TRACE("the shop's screen open");
    Scene s{run_to(script, 503, false)};
    EXPECT_TRUE(s.screen_open("ShopStand"));
    EXPECT_FALSE(s.screen_open("SkillsStand"));
  }
  {
    SCOPED_TRACE("and closed");
    Scene s{run_to(script, 525, false)};
    EXPECT_FALSE(s.screen_open("ShopStand"));
  }
}

TEST(ItemsWalkTest, OnScreenControls) {
  const char* script = "items_walk_touch.txt";
  {
    SCOPED_TRACE("TAKE puts the potion into the backpack");
    Scene s{run_to(script, 279, true)};
    EXPECT_EQ(s.slot_label(), "Health potion");
    EXPECT_EQ(s.on_floor("Health potion"), nullptr);
  }
  {
    SCOPED_TRACE("a tap on the slot drinks it");
    Scene s{run_to(script, 289, true)};
    EXPECT_EQ(s.slot_label(), "Empty");
    EXPECT_TRUE(s.all("HealthPotion").empty());
  }
  {
    SCOPED_TRACE("TAKE opens the skill board");
    Scene s{run_to(script, 430, true)};
    EXPECT_TRUE(s.screen_open("SkillsStand"));
    EXPECT_FALSE(s.screen_open("ShopStand"));
  }
  {
    SCOPED_TRACE("and CLOSE shuts it");
    Scene s{run_to(script, 450, true)};
    EXPECT_FALSE(s.screen_open("SkillsStand"));
  }
}

}  // namespace
