// A backpack slot: its button drops what it holds (once), remembers the container, and its
// label follows; an empty slot does nothing.
#include "items/inventory_slot.hpp"

#include "backpack_fixture.hpp"
#include "platform/ui/button.hpp"

namespace items_test {
namespace {

using InventorySlotTest = BackpackFixture;

TEST_F(InventorySlotTest, TheSlotButtonDropsTheItemAndRemembersItsContainer) {
  struct Case {
    bool ammunition;
    const char* world_item;
  };
  for (const Case& c : {Case{false, "PotionOnFloor"}, Case{true, "AmmoOnFloor"}}) {
    SCOPED_TRACE(c.world_item);
    clear_world();
    load("backpack_three_slots");
    gc::GameObject* entry = c.ammunition ? pick_up_ammo(1, 8, "Pistol") : pick_up_item("Potion");
    slot(0)->get_component<gc::Button>()->click();  // the binding the scene sets
    inventory_slot& s = slot_component(0);
    if (c.ammunition) {
      EXPECT_EQ(s.ammocontainer.get(), entry->get_component<InventoryAmmoContainer>());
      EXPECT_FALSE(s.objectcontainer);
    } else {
      EXPECT_EQ(s.objectcontainer.get(), entry->get_component<InventoryObjectContainer>());
      EXPECT_FALSE(s.ammocontainer);
    }
    EXPECT_EQ(sounds_playing(), 1);
    EXPECT_EQ(label(0), "Empty");
    EXPECT_FALSE(backpack->isFull[0]);
    EXPECT_EQ(live_named(c.world_item).size(), 1u);

    // A second click in the same frame finds the slot empty: no second item in the world.
    s.ClickToUnequip();
    EXPECT_EQ(sounds_playing(), 1);
    EXPECT_EQ(live_named(c.world_item).size(), 1u);
    world.step_frame();
    EXPECT_EQ(items_in(0), 0);
  }
}

TEST_F(InventorySlotTest, AnEmptySlotDoesNothing) {
  load("backpack_three_slots");
  backpack::set_slot_label(slot(0), "frame text");
  slot_component(0).ClickToUnequip();
  slot_component(0).Use();
  EXPECT_EQ(sounds_playing(), 0);
  EXPECT_EQ(label(0), "frame text");
  EXPECT_FALSE(slot_component(0).ammocontainer);
  EXPECT_FALSE(slot_component(0).objectcontainer);
}

TEST_F(InventorySlotTest, UseBlanksTheLabelOfTheItemBeingUsedUp) {
  load("backpack_three_slots");
  gc::GameObject* entry = pick_up_item("Potion");
  // What a potion does: the container frees the slot and destroys the item, then the slot
  // is told, while the item is still in the tree.
  entry->get_component<InventoryObjectContainer>()->Use();
  EXPECT_EQ(label(0), "Potion");
  slot_component(0).Use();
  EXPECT_EQ(label(0), "Empty");
  EXPECT_FALSE(backpack->isFull[0]);
  EXPECT_TRUE(live_named("PotionOnFloor").empty()) << "a used item is not dropped";
}

TEST_F(InventorySlotTest, AnItemWithoutAWorldTemplateStaysInItsSlot) {
  load("backpack_three_slots");
  gc::GameObject* entry = pick_up_item("Potion");
  entry->get_component<InventoryObjectContainer>()->world_template = {};
  gc::LogCapture log;
  slot_component(0).ClickToUnequip();
  EXPECT_EQ(log.count("\"Potion\" has no world template to drop; it stays in its slot"), 1);
  world.step_frame();
  EXPECT_EQ(items_in(0), 1);
  EXPECT_EQ(label(0), "Potion");
  EXPECT_TRUE(backpack->isFull[0]);
}

}  // namespace
}  // namespace items_test
