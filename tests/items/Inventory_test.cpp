// The backpack: usable slots from the stored size, lowest-free-slot filling, resizing with
// items inside, a stored size beyond the slots the scene has, the respawn reset, and the
// backpack travelling with the avatar through scene loads.
#include "items/Inventory.hpp"

#include "backpack_fixture.hpp"
#include "platform/ui/image.hpp"
#include "weapons/ammo_object.hpp"

namespace items_test {
namespace {

using InventoryTest = BackpackFixture;

// No size is stored beforehand, so the backpack falls back to one usable slot although the scene
// has more. That makes the second pick-up the overflow case.
TEST_F(InventoryTest, FreshStoreGivesOneSlotAndASecondItemStaysOnTheFloor) {
  Inventory& inv = load("backpack_three_slots");
  EXPECT_EQ(inv.size, 1);
  ASSERT_EQ(inv.slots.size(), 1u);
  EXPECT_EQ(inv.slots[0].get(), slot(0));
  EXPECT_EQ(inv.isFull, std::vector<bool>{false});
  EXPECT_TRUE(inv.canvas_slots[0]->active_self());
  EXPECT_FALSE(inv.canvas_slots[1]->active_self()) << "frames past the size stay as the scene has them";

  gc::GameObject* first_floor = floor_item("Potion");
  gc::GameObject* entry = pick_up_item("Potion", first_floor);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->parent(), slot(0));
  auto* container = entry->get_component<InventoryObjectContainer>();
  EXPECT_EQ(container->item_name, "Potion");
  EXPECT_EQ(container->slot_num, 0);
  EXPECT_EQ(container->inventory.get(), &inv);
  EXPECT_EQ(entry->get_component<gc::Image>()->sprite.name, "items/Potion");
  EXPECT_EQ(label(0), "Potion");
  EXPECT_EQ(inv.isFull, std::vector<bool>{true});
  // The world item is only marked for destruction here, and no frame has run yet, so the object
  // can still be asked.
  EXPECT_TRUE(first_floor->destroy_pending());

  gc::GameObject* second_floor = floor_item("Disc");
  // A null entry is how a refused pick-up shows. The caller's world item must then survive, or the
  // player would lose it.
  EXPECT_EQ(pick_up_item("Disc", second_floor), nullptr);
  EXPECT_FALSE(second_floor->destroy_pending()) << "a full backpack leaves the world item where it is";
  EXPECT_EQ(items_in(0), 1);
  EXPECT_EQ(items_in(1), 0);
  EXPECT_EQ(label(0), "Potion");
}

TEST_F(InventoryTest, TheNextItemTakesTheLowestFreeSlot) {
  store_backpack_size(3);
  Inventory& inv = load("backpack_three_slots");
  pick_up_item("A");
  // No frame runs between this and the next pick-up, so the slot has to count as free at once, not
  // only when the old entry is gone.
  slot_component(0).ClickToUnequip();
  EXPECT_EQ(inv.isFull, (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(pick_up_item("B"));
  EXPECT_EQ(label(0), "B") << "the first slot again, though the second is free too";

  pick_up_item("C");
  pick_up_item("D");
  EXPECT_EQ(inv.isFull, (std::vector<bool>{true, true, true}));
  // Frees the middle slot while both neighbours stay full, so E can only fit there.
  slot_component(1).ClickToUnequip();
  world.step_frame();
  pick_up_item("E");
  EXPECT_EQ(label(1), "E");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items_in(i), 1) << "slot " << i;
}

// Fullness is worked out again from what the slots hold, not reset: one full slot resized to three
// gives true, false, false. If the flags were simply cleared, the next pick-up would land on top
// of the rifle ammunition.
TEST_F(InventoryTest, AResizeKeepsTheSlotsThatHoldItemsFull) {
  Inventory& inv = load("backpack_three_slots");
  pick_up_ammo(4, 20, "Rifle");
  store_backpack_size(3);
  // Storing a new size doesn't change a loaded backpack by itself; this call reads it again and
  // applies it.
  inv.CheckSize();  // a skill purchase
  EXPECT_EQ(inv.size, 3);
  EXPECT_EQ(inv.isFull, (std::vector<bool>{true, false, false}));
  for (const gc::Ref<gc::GameObject>& frame : inv.canvas_slots) EXPECT_TRUE(frame->active_self());
  pick_up_item("Potion");
  EXPECT_EQ(items_in(0), 1) << "no second item in the occupied slot";
  EXPECT_EQ(label(0), "Rifle ammo x20");
  EXPECT_EQ(label(1), "Potion");

  // An item used up earlier in the frame is on its way out: its slot counts as free.
  slot(1)->children().back()->get_component<InventoryObjectContainer>()->Use();
  // Called before any frame runs. After a frame the used entry would be gone, and the case of an
  // entry still waiting for destruction would go untested.
  inv.CheckSize();
  EXPECT_EQ(inv.isFull, (std::vector<bool>{true, false, false}));
}

// The usable size is the smallest of the stored size, the slot objects and the HUD frames. A
// stored 3 with three slots but two frames gives 2 and a warning, while a stored 2 with two slots
// fits exactly and stays quiet.
TEST_F(InventoryTest, AStoredSizeBeyondTheSlotsUsesTheSlotsThatExist) {
  struct Case {
    const char* scene;
    int stored;
    int used;
    bool warns;
  };
  const Case cases[] = {
      {"backpack_two_slots", 3, 2, true},   // fewer slot objects than the store asks for
      {"backpack_two_frames", 3, 2, true},  // three slot objects but only two HUD frames
      {"backpack_two_slots", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " stored " + std::to_string(c.stored));
    clear_world();
    store_backpack_size(c.stored);
    // The capture has to exist before the load, because the size is read and the warning logged
    // during it.
    gc::LogCapture log;
    Inventory& inv = load(c.scene);
    EXPECT_EQ(inv.size, c.used);
    EXPECT_EQ(inv.slots.size(), static_cast<size_t>(c.used));
    EXPECT_EQ(inv.isFull.size(), static_cast<size_t>(c.used));
    const std::string warning = "stored \"backpack_size\" " + std::to_string(c.stored) + " is more than the " +
                                std::to_string(c.used) + " slots";
    EXPECT_EQ(log.count(warning), c.warns ? 1 : 0);
    EXPECT_EQ(log.count("using " + std::to_string(c.used)), c.warns ? 1 : 0);
    // Filling every usable slot first makes the extra item below test the reduced limit: with two
    // slots used, the third item is refused.
    for (int i = 0; i < c.used; ++i) EXPECT_TRUE(pick_up_item("Item" + std::to_string(i)));
    gc::GameObject* left = floor_item("Extra");
    EXPECT_EQ(pick_up_item("Extra", left), nullptr);
    EXPECT_FALSE(left->destroy_pending());
  }
}

// Before the reset, slots 0 and 2 hold ordinary items and slot 1 holds ammunition, so both kinds
// of container are dropped in one call. The expected result is three sounds, two item pick-ups and
// one ammunition pick-up.
TEST_F(InventoryTest, RespawnResetDropsEveryItemWithOneSoundEach) {
  store_backpack_size(3);
  Inventory& inv = load("backpack_three_slots");
  pick_up_item("Potion");
  pick_up_ammo(2, 30, "Rifle");
  pick_up_item("Disc");
  slot_component(1).ClickToUnequip();  // leaves slot 1 empty: an empty slot drops nothing
  world.run_frames(10);                // that drop's sound has ended
  pick_up_ammo(5, 12, "Shotgun");      // back into slot 1
  ASSERT_EQ(sounds_playing(), 0);
  // Removes the rifle pick-up left by the earlier drop. Otherwise the count after the reset would
  // be two, and the checks of type 5 and amount 12 might look at the wrong one.
  for (gc::GameObject* o : live_named("AmmoOnFloor")) world.destroy(o);
  world.step_frame();

  inv.Reset_backpack();
  EXPECT_EQ(sounds_playing(), 3) << "one \"drop_item\" per item";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(label(i), "Empty") << "slot " << i;
    EXPECT_EQ(items_in(i), 0) << "slot " << i;
  }
  EXPECT_EQ(inv.isFull, (std::vector<bool>{false, false, false}));
  const gc::Vec3 feet = world.find_with_tag("Player")->transform().position();
  EXPECT_EQ(live_named("PotionOnFloor").size(), 2u);
  std::vector<gc::GameObject*> ammo = live_named("AmmoOnFloor");
  ASSERT_EQ(ammo.size(), 1u);
  auto* pick_up = ammo[0]->get_component<ammo_object>();
  EXPECT_EQ(pick_up->ammo_type, 5);
  EXPECT_EQ(pick_up->ammo_amount, 12);
  EXPECT_EQ(pick_up->item_name, "Shotgun");
  for (const char* name : {"PotionOnFloor", "AmmoOnFloor"})
    for (gc::GameObject* o : live_named(name)) {
      EXPECT_FLOAT_EQ(o->transform().position().x, feet.x) << name;
      EXPECT_FLOAT_EQ(o->transform().position().y, feet.y) << name;
      EXPECT_EQ(o->scene(), world.active_scene()) << name << " belongs to the room, not the avatar";
    }

  // No frame has run since the first reset, so its three sounds are still playing. A repeated drop
  // would raise the count above 3.
  inv.Reset_backpack();  // again, with nothing left: nothing more happens
  EXPECT_EQ(sounds_playing(), 3);
  EXPECT_EQ(live_named("PotionOnFloor").size(), 2u);
}

// The same backpack component must come through the load, with its slots, frames and entries still
// linked. The reference taken before the load is used on purpose afterwards, and the pointer
// comparison confirms that it is still the world's backpack.
TEST_F(InventoryTest, SlotsFramesLabelsAndItemsSurviveASceneLoad) {
  store_backpack_size(2);
  Inventory& inv = load("backpack_three_slots");
  pick_up_item("Potion");
  gc::GameObject* ammo_entry = pick_up_ammo(3, 30, "Rifle");
  world.load_scene_now("backpack_next_room");
  world.step_frame();
  ASSERT_TRUE(world.find_by_name("NextRoomFloor"));
  ASSERT_EQ(world.find_component<Inventory>(), &inv);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(inv.slots[i]) << "slot " << i;
    ASSERT_TRUE(inv.canvas_slots[i]) << "frame " << i;
    EXPECT_TRUE(inv.canvas_slots[i]->active_in_hierarchy()) << "frame " << i;
    EXPECT_EQ(items_in(i), 1) << "slot " << i;
  }
  EXPECT_EQ(label(0), "Potion");
  EXPECT_EQ(label(1), "Rifle ammo x30");
  EXPECT_EQ(inv.isFull, (std::vector<bool>{true, true}));
  EXPECT_EQ(ammo_entry->get_component<InventoryAmmoContainer>()->ammo_amount, 30);

  // A drop after the load shows that the carried entry still works, and that it puts its item into
  // the new room rather than the scene it was picked up in.
  slot_component(0).ClickToUnequip();
  std::vector<gc::GameObject*> dropped = live_named("PotionOnFloor");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]->scene(), world.active_scene());
  EXPECT_EQ(label(0), "Empty");
}

// Calls the slot filling directly with a template that lacks a container. The attempt must fail as
// a whole: null returned, one log line, the floor item kept, and the slot's flag and label
// unchanged.
TEST_F(InventoryTest, AnEntryTemplateWithoutAContainerLeavesTheItemOnTheFloor) {
  Inventory& inv = load("backpack_three_slots");
  gc::GameObject* floor = floor_item("Odd");
  gc::LogCapture log;
  EXPECT_EQ(inv.put_into_slot({entry_template("test_bare_entry"), "Odd", {}}, floor), nullptr);
  EXPECT_EQ(log.count("template \"test_bare_entry\" carries no item container"), 1);
  EXPECT_FALSE(floor->destroy_pending());
  EXPECT_EQ(inv.isFull, std::vector<bool>{false});
  EXPECT_EQ(label(0), "Empty");
  // Lets pending destruction finish, so the count below shows that no half-made entry stays behind
  // in the slot.
  world.step_frame();
  EXPECT_EQ(items_in(0), 0);
}

}  // namespace
}  // namespace items_test
