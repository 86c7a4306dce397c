// The start room's rack lays a floor pick-up of each weapon bought in the shop, in a row
// centred on the rack, and nothing for weapons not bought.
#include "progression/WeaponRack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/temp_folder.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "weapons/gun_object.hpp"

namespace {

TEST(WeaponRackTest, LaysTheBoughtWeaponsAndOnlyThem) {
  struct Case {
    std::vector<std::string> bought;
    std::vector<std::string> laid;  // left to right
  };
  for (const Case& c : {Case{{}, {}}, Case{{"weapon_sniper"}, {"Sniper"}},
                        Case{{"weapon_magnum", "weapon_blaster"}, {"Blaster", "Magnum"}}}) {
    SCOPED_TRACE(c.bought.size());
    test_support::TempFolder data{"gatecrawl_rack"};
    gc::World world;
    gc::install_settings(world, data.path());
    gc::install_physics(world);
    for (const std::string& key : c.bought) gc::settings().set_int(key, 1);
    world.instantiate("items/weapon_rack", {2, 1, 0});
    world.step_frame();
    std::vector<gun_object*> laid = world.find_components<gun_object>();
    std::sort(laid.begin(), laid.end(),
              [](gun_object* a, gun_object* b) { return a->transform().position().x < b->transform().position().x; });
    ASSERT_EQ(laid.size(), c.laid.size());
    float mean = 0;
    for (size_t i = 0; i < laid.size(); ++i) {
      EXPECT_EQ(laid[i]->item_name, c.laid[i]);
      EXPECT_FLOAT_EQ(laid[i]->transform().position().y, 1);
      mean += laid[i]->transform().position().x / static_cast<float>(laid.size());
    }
    if (!laid.empty()) {
      EXPECT_NEAR(mean, 2, 1e-4);
    }
  }
}

}  // namespace
