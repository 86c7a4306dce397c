// The on-screen action button: it serves the weapon in the avatar's reach, the nearest of
// several, and passes over those out of reach however near they lie.
#include "flow/ButtonController.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/guns.hpp"

namespace {

struct FloorWeapon {
  int number;
  gc::Vec2 at;
  bool in_reach;  // its own flag, set while the avatar's trigger touches it
};

TEST(ButtonControllerTest, ServesTheNearestWeaponInReach) {
  struct Case {
    const char* what;
    std::vector<FloorWeapon> floor;
    int taken;  // weapon number in the hand afterwards, 0 for none taken
  };
  const Case cases[] = {
      {"nothing on the floor", {}, 0},
      {"one weapon in reach", {{2, {0.5f, 0}, true}}, 2},
      {"one weapon, out of reach", {{2, {0.5f, 0}, false}}, 0},
      {"two in reach: the nearer", {{3, {0.6f, 0}, true}, {2, {0.2f, 0.1f}, true}}, 2},
      {"the first found is out of reach: the one at the feet", {{4, {6, 3}, false}, {5, {0.3f, 0}, true}}, 5},
      {"a nearer one out of reach is passed over", {{4, {0.1f, 0}, false}, {5, {0.7f, 0}, true}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::LogCapture quiet;  // the bare test hand has no catalogue to drop from
    gc::World world;
    gc::GameObject* avatar = world.create_object("Player");
    avatar->set_tag("Player");
    avatar->transform().set_position({1, 1, 0});
    gc::GameObject* g = world.create_object("Weapons");
    g->set_tag("gun_manager");
    auto* hand = g->add_component<guns>();
    std::vector<gc::Ref<gun_object>> weapons;
    for (const FloorWeapon& w : c.floor) {
      gc::GameObject* o = world.create_object("Weapon" + std::to_string(w.number));
      o->transform().set_position({1 + w.at.x, 1 + w.at.y, 0});
      auto* weapon = o->add_component<gun_object>();
      weapon->number_of_gun = w.number;
      weapons.push_back(weapon);
    }
    auto* button = world.create_object("PickUpButton")->add_component<ButtonController>();
    world.step_frame();  // start hooks find the avatar and the hand
    for (size_t i = 0; i < c.floor.size(); ++i) weapons[i]->canPickUp = c.floor[i].in_reach;
    hand->prev_gun = 0;
    button->ButtonClick();
    world.step_frame();
    EXPECT_EQ(hand->prev_gun, c.taken);
    for (size_t i = 0; i < c.floor.size(); ++i)
      EXPECT_EQ(static_cast<bool>(weapons[i]), c.floor[i].number != c.taken) << "weapon " << c.floor[i].number;
  }
}

}  // namespace
