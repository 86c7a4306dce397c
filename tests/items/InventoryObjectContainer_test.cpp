// An ordinary item in the backpack: used up it leaves nothing behind; dropped it goes back
// into the world at the player's feet; its links are found whenever it was made.
#include "items/InventoryObjectContainer.hpp"

#include "backpack_fixture.hpp"

namespace items_test {
namespace {

using InventoryObjectContainerTest = BackpackFixture;

TEST_F(InventoryObjectContainerTest, SpawnItemOnlyPutsACopyDownAndDropAlsoFreesTheSlot) {
  load("backpack_three_slots");
  world.find_with_tag("Player")->transform().set_position({1.5f, 2.5f, 0});
  gc::GameObject* entry = pick_up_item("Disc");
  auto* item = entry->get_component<InventoryObjectContainer>();
  item->SpawnItem();
  ASSERT_EQ(live_named("PotionOnFloor").size(), 1u);
  EXPECT_FLOAT_EQ(live_named("PotionOnFloor")[0]->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(live_named("PotionOnFloor")[0]->transform().position().y, 2.5f);
  EXPECT_TRUE(backpack->isFull[0]);
  EXPECT_FALSE(entry->destroy_pending());

  item->dropItem();
  EXPECT_EQ(live_named("PotionOnFloor").size(), 2u);
  EXPECT_FALSE(backpack->isFull[0]);
  EXPECT_TRUE(entry->destroy_pending());
}

TEST_F(InventoryObjectContainerTest, AnEntryMadeOutsideThePickUpFindsItsLinksOnStart) {
  load("backpack_three_slots");
  gc::GameObject* entry = world.instantiate("test_potion_entry", {}, {}, slot(0));
  auto* item = entry->get_component<InventoryObjectContainer>();
  EXPECT_FALSE(item->inventory);
  world.step_frame();
  EXPECT_EQ(item->inventory.get(), backpack);
  EXPECT_EQ(item->Player.get(), world.find_with_tag("Player"));
  EXPECT_EQ(item->Guns.get(), &weapons().game_object());
}

}  // namespace
}  // namespace items_test
