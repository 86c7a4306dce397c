// The game itself, headless from its first scene, on one input script that takes the pistol,
// empties its magazine at a wall, reloads, takes the rifle, throws the shuriken and takes it
// back, puts rifle ammunition into the backpack and uses it, and drops pistol ammunition from
// the backpack. The run is repeated to the end of each step and the dump checked there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

// The dump after `frames` frames of the script.
// `frames` counts from the level's load; the run adds the gate's wait in front of it.
json run_to(int frames) { return test_support::level_run_dump("armed_walk", "weapons/scripts/armed_walk.txt", frames); }

// The dump's objects and components, found by what the checks ask for.
struct Scene {
  explicit Scene(json d) : dump(std::move(d)) {}
  json dump;

  std::vector<std::pair<const json*, const json*>> all(const std::string& type) const {
    std::vector<std::pair<const json*, const json*>> found;
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) found.push_back({&o, &c["fields"]});
    return found;
  }
  // What the running game works out for the first component of a type (not set by files).
  json shown(const std::string& type) const {
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) return c.value("shown", json::object());
    return json::object();
  }
  const json& fields(const std::string& type) const {
    static const json none;
    auto found = all(type);
    return found.empty() ? none : *found.front().second;
  }
  std::string text(const std::string& path) const {
    for (const json& o : dump["objects"])
      if (o["path"] == path)
        for (const json& c : o["components"])
          if (c["type"] == "Text") return c["fields"]["text"];
    return "(no " + path + ")";
  }
  json player_position() const {
    for (const json& o : dump["objects"])
      if (o["path"] == "Player") return o["position"];
    return json::array({0, 0, 0});
  }
  // The floor pick-up of weapon number `number`, null when none lies anywhere.
  const json* weapon_on_floor(int number, json* position = nullptr) const {
    for (auto [o, f] : all("gun_object"))
      if ((*f)["number_of_gun"] == number) {
        if (position) *position = (*o)["position"];
        return f;
      }
    return nullptr;
  }
  std::string slot_label() const { return text("Player/HUD/Backpack/Frame0/Slot0/Label"); }
  json slot_full() const { return fields("Inventory")["isFull"]; }
};

double distance(const json& a, const json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

void expect_hand(const Scene& s, int gun, int ammo, int maxammo, int magazine) {
  const json& hand = s.fields("guns");
  EXPECT_EQ(hand["actual_gun"], gun);
  EXPECT_EQ(hand["ammo"], ammo);
  EXPECT_EQ(hand["maxammo"], maxammo);
  EXPECT_EQ(hand["magazine"], magazine);
}

constexpr int kPistol = 1, kRifle = 2, kShuriken = 5;  // weapon numbers (index + 1)

TEST(ArmedWalkTest, EveryStepOfTheWalkShowsInTheDump) {
  {
    SCOPED_TRACE("the pistol taken");
    Scene s(run_to(236));
    expect_hand(s, kPistol - 1, 8, 16, 8);
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/GunName"), "Pistol");
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/AmmoText"), "8/16");
    EXPECT_EQ(s.weapon_on_floor(kPistol), nullptr);
  }
  {
    SCOPED_TRACE("the magazine emptied at the wall");
    Scene s(run_to(299));
    expect_hand(s, kPistol - 1, 0, 16, 8);
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/AmmoText"), "0/16");
    EXPECT_EQ(s.all("shot_dir").size(), 8u);                  // one projectile per shot
    EXPECT_EQ(s.shown("ShellCasings")["live_particles"], 8);  // and one casing
  }
  {
    SCOPED_TRACE("reloading");
    Scene s(run_to(330));
    EXPECT_TRUE(s.fields("guns")["reloading"].get<bool>());
    EXPECT_TRUE(s.fields("reload")["isReloading"].get<bool>());
  }
  {
    SCOPED_TRACE("reloaded");
    Scene s(run_to(400));
    expect_hand(s, kPistol - 1, 8, 8, 8);
    EXPECT_FALSE(s.fields("guns")["reloading"].get<bool>());
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/AmmoText"), "8/8");
  }
  {
    SCOPED_TRACE("the rifle taken, the pistol dropped");
    Scene s(run_to(500));
    expect_hand(s, kRifle - 1, 30, 60, 30);
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/GunName"), "Rifle");
    json at;
    const json* pistol = s.weapon_on_floor(kPistol, &at);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ((*pistol)["ammo"], 8);
    EXPECT_EQ((*pistol)["maxammo"], 8);
    EXPECT_EQ((*pistol)["magazine"], 8);
    EXPECT_LT(distance(at, s.player_position()), 0.1);
    EXPECT_EQ(s.weapon_on_floor(kRifle), nullptr);
  }
  {
    SCOPED_TRACE("the shuriken taken");
    Scene s(run_to(570));
    expect_hand(s, kShuriken - 1, 1, 0, 1);
    EXPECT_NE(s.weapon_on_floor(kRifle), nullptr);
  }
  {
    SCOPED_TRACE("the shuriken thrown at the bottom wall");
    Scene s(run_to(640));
    EXPECT_EQ(s.fields("guns")["actual_gun"], -1);
    EXPECT_TRUE(s.fields("guns")["throwable_gun"].get<bool>());
    json at;
    ASSERT_NE(s.weapon_on_floor(kShuriken, &at), nullptr);
    EXPECT_LT(at[1].get<double>(), -3.5);  // by the wall at y = -4.5, below the thrower at -1.5
  }
  {
    SCOPED_TRACE("the shuriken taken back");
    Scene s(run_to(685));
    expect_hand(s, kShuriken - 1, 1, 0, 1);
    EXPECT_FALSE(s.fields("guns")["throwable_gun"].get<bool>());
    EXPECT_EQ(s.weapon_on_floor(kShuriken), nullptr);
  }
  {
    SCOPED_TRACE("rifle ammunition in the backpack");
    Scene s(run_to(745));
    EXPECT_EQ(s.slot_label(), "Rifle ammo x30");
    EXPECT_EQ(s.slot_full(), json::array({true}));
    EXPECT_EQ(s.fields("guns")["maxammo"], 0);  // the shuriken's reserve did not take it
  }
  {
    SCOPED_TRACE("the rifle back in hand");
    Scene s(run_to(805));
    expect_hand(s, kRifle - 1, 30, 60, 30);
    EXPECT_EQ(s.slot_label(), "Rifle ammo x30");
  }
  {
    SCOPED_TRACE("the backpack's ammunition used");
    Scene s(run_to(815));
    expect_hand(s, kRifle - 1, 30, 90, 30);
    EXPECT_EQ(s.text("Player/HUD/WeaponPanel/AmmoText"), "30/90");
    EXPECT_EQ(s.slot_label(), "Empty");
    EXPECT_EQ(s.slot_full(), json::array({false}));
    EXPECT_TRUE(s.all("InventoryAmmoContainer").empty());
  }
  {
    SCOPED_TRACE("pistol ammunition in the backpack");
    Scene s(run_to(935));
    EXPECT_EQ(s.slot_label(), "Pistol ammo x16");
    EXPECT_EQ(s.slot_full(), json::array({true}));
  }
  {
    SCOPED_TRACE("the pistol ammunition dropped");
    Scene s(run_to(950));
    EXPECT_EQ(s.slot_label(), "Empty");
    EXPECT_EQ(s.slot_full(), json::array({false}));
    EXPECT_TRUE(s.all("InventoryAmmoContainer").empty());
    auto boxes = s.all("ammo_object");
    auto pistol_box = std::find_if(boxes.begin(), boxes.end(), [](auto b) { return (*b.second)["ammo_type"] == 0; });
    ASSERT_NE(pistol_box, boxes.end());
    EXPECT_EQ((*pistol_box->second)["ammo_amount"], 16);
    EXPECT_LT(distance((*pistol_box->first)["position"], s.player_position()), 0.1);
    expect_hand(s, kRifle - 1, 30, 90, 30);
  }
}

}  // namespace
