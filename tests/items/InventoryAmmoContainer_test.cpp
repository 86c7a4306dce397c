// Ammunition in the backpack: used, it loads into the reserve only while its own weapon is in
// hand; dropped, it becomes an ammunition pick-up carrying what the entry held.
#include "items/InventoryAmmoContainer.hpp"

#include "backpack_fixture.hpp"
#include "platform/ui/button.hpp"
#include "weapons/ammo_object.hpp"

namespace items_test {
namespace {

using InventoryAmmoContainerTest = BackpackFixture;

TEST_F(InventoryAmmoContainerTest, AmmunitionForAnotherWeaponStaysUntilThatWeaponIsInHand) {
  load("backpack_three_slots");
  guns& hand = weapons();
  hand.maxammo = 10;
  gc::GameObject* entry = pick_up_ammo(2, 30, "Shotgun");
  auto* ammo = entry->get_component<InventoryAmmoContainer>();
  world.step_frame();  // the entry's start: it finds the weapon manager itself
  EXPECT_EQ(ammo->Guns.get(), &hand.game_object());
  EXPECT_EQ(ammo->Player.get(), world.find_with_tag("Player"));

  for (int other : {-1, 0, 3}) {  // bare hands, other weapons
    hand.actual_gun = other;
    entry->get_component<gc::Button>()->click();  // the entry's own button uses it
    EXPECT_EQ(hand.maxammo, 10) << "holding " << other;
    EXPECT_FALSE(entry->destroy_pending()) << "holding " << other;
  }
  EXPECT_EQ(label(0), "Shotgun ammo x30");
  EXPECT_TRUE(backpack->isFull[0]);

  hand.actual_gun = 2;  // switched to the shotgun
  ammo->Use();
  EXPECT_EQ(hand.maxammo, 40);
  EXPECT_EQ(label(0), "Empty");
  EXPECT_FALSE(backpack->isFull[0]);
  EXPECT_TRUE(entry->destroy_pending());
  EXPECT_TRUE(live_named("AmmoOnFloor").empty());
  EXPECT_EQ(sounds_playing(), 0) << "using is not dropping";
}

TEST_F(InventoryAmmoContainerTest, UseWithoutAWeaponManagerLeavesTheAmmunition) {
  load("backpack_three_slots");
  gc::GameObject* entry = pick_up_ammo(0, 5, "Pistol");
  world.destroy(&weapons());
  world.step_frame();
  entry->get_component<InventoryAmmoContainer>()->Use();
  EXPECT_FALSE(entry->destroy_pending());
  EXPECT_TRUE(backpack->isFull[0]);
}

TEST_F(InventoryAmmoContainerTest, DropPutsAPickUpWithTheEntrysAmmunitionAtThePlayersFeet) {
  load("backpack_three_slots");
  gc::GameObject* player = world.find_with_tag("Player");
  player->transform().set_position({-4, 7, 0});
  gc::GameObject* entry = pick_up_ammo(6, 45, "Sniper");
  entry->get_component<InventoryAmmoContainer>()->dropItem();
  std::vector<gc::GameObject*> dropped = live_named("AmmoOnFloor");
  ASSERT_EQ(dropped.size(), 1u);
  auto* pick_up = dropped[0]->get_component<ammo_object>();
  ASSERT_TRUE(pick_up);
  EXPECT_EQ(pick_up->ammo_type, 6);
  EXPECT_EQ(pick_up->ammo_amount, 45);
  EXPECT_EQ(pick_up->item_name, "Sniper");
  EXPECT_FLOAT_EQ(dropped[0]->transform().position().x, -4);
  EXPECT_FLOAT_EQ(dropped[0]->transform().position().y, 7);
  EXPECT_FALSE(backpack->isFull[0]);
  EXPECT_TRUE(entry->destroy_pending());
}

}  // namespace
}  // namespace items_test
