// World items: the hint and name while the player stands at one, E taking every item in
// range into the free slots, a full backpack leaving an item on the floor, and Throw.
#include "items/inventory_object.hpp"

#include "platform/physics/rigidbody.hpp"
#include "world_items_fixture.hpp"

namespace {

using items_test::WorldItemsFixture;
using InventoryObjectTest = WorldItemsFixture;

TEST_F(InventoryObjectTest, StandingAtItShowsTheHintAndNameAndLeavingHidesTheHint) {
  inventory_object* item = lay<inventory_object>("test_world_potion", {2, 0});
  // Two frames pass with the player out of reach, so the hint seen later comes from the step to x
  // 2.2 and not from laying the item.
  frames(2);
  EXPECT_FALSE(item->canPickUp);
  EXPECT_FALSE(item->sprite->active_self());
  stand_at({2.2f, 0});
  EXPECT_TRUE(item->canPickUp);
  EXPECT_TRUE(item->sprite->active_self());
  EXPECT_EQ(item->text->get_component<gc::Text>()->text, "Health potion");
  stand_at({5, 0});
  EXPECT_FALSE(item->canPickUp);
  EXPECT_FALSE(item->sprite->active_self());
  EXPECT_EQ(item->text->get_component<gc::Text>()->text, "Health potion") << "the name stays";
}

TEST_F(InventoryObjectTest, EWithTwoItemsInRangeTakesAsManyAsThereAreFreeSlots) {
  struct Case {
    int free_slots;
    int taken;
  };
  // The three cases run in one world, so each has to undo what it leaves behind before the next
  // begins.
  for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.free_slots) + " free slots");
    backpack->Backpack_size();
    // Marks the lowest slots full without putting entries in them. The labels expected at 0 and 1
    // when two slots are free need kSlots to be 2: then nothing is marked for two free, slot 0 for
    // one, and both for none.
    for (int i = 0; i < kSlots - c.free_slots; ++i) backpack->isFull[i] = true;
    // Held as Refs because a taken item is destroyed, and the checks and the cleanup below still
    // have to ask about it.
    gc::Ref<gc::GameObject> first = lay("test_world_potion", {0, 0});
    gc::Ref<gc::GameObject> second = lay("test_world_shield", {0.2f, 0});
    // Halfway between the items at x 0 and 0.2, so one press of E has both in range.
    stand_at({0.1f, 0});
    tap_next_frame(gc::Key::E);
    frames();
    const int taken = int(gone(first)) + int(gone(second));
    EXPECT_EQ(taken, c.taken);
    if (c.taken == 2) {
      // Hook order: the first made goes to the lowest slot.
      EXPECT_EQ(label(0), "Health potion");
      EXPECT_EQ(label(1), "Shield potion");
      ASSERT_TRUE(entry(0) && entry(1));
      EXPECT_EQ(entry(0)->get_component<InventoryObjectContainer>()->slot_num, 0);
      EXPECT_EQ(entry(1)->get_component<InventoryObjectContainer>()->slot_num, 1);
      EXPECT_EQ(entry(0)->get_component<gc::Image>()->sprite.name, "tiles/floor:1") << "the world item's sprite";
    }
    // With one slot left, the item laid first wins it, and the other stays on the floor.
    if (c.taken == 1) {
      EXPECT_TRUE(gone(first));
    }
    // An item left lying here would be in range again in the next case and spoil its count.
    for (gc::GameObject* o : {first.get(), second.get()})
      if (o) world.destroy(o);
    for (int i = 0; i < kSlots; ++i)
      if (gc::GameObject* e = entry(i)) world.destroy(e);
    frames();
  }
}

TEST_F(InventoryObjectTest, NothingIsTakenFromAfar) {
  inventory_object* item = lay<inventory_object>("test_world_potion", {3, 0});
  gc::Ref<gc::GameObject> o = &item->game_object();
  frames(2);
  tap_next_frame(gc::Key::E);
  frames();
  // A direct call goes round the key press, so pickUp itself must refuse when the player is out of
  // range.
  item->pickUp();
  frames();
  EXPECT_FALSE(gone(o));
  EXPECT_FALSE(backpack->isFull[0]);
  EXPECT_EQ(label(0), backpack::empty_label);
}

TEST_F(InventoryObjectTest, ThrowFlingsTheItemAndStopsItAfterAThirdOfASecond) {
  inventory_object* item = lay<inventory_object>("test_world_potion", {3, 0});
  auto* body = item->get_component<gc::Rigidbody>();
  frames();
  gc::LogCapture log;
  item->Throw();
  // Checked early, while the throw still runs; the 0.3 seconds added below carry it past the third
  // of a second.
  frames(6);
  EXPECT_GT(body->velocity().length(), 1.0f);
  EXPECT_EQ(body->body_type(), gc::BodyType::dynamic);
  seconds(0.3f);
  EXPECT_EQ(body->velocity().length(), 0.0f);
  EXPECT_EQ(body->body_type(), gc::BodyType::kinematic);
  const gc::Vec3 rest = item->transform().position();
  // Measures distance only, so the throw may go in any direction.
  EXPECT_GT((rest - gc::Vec3{3, 0, 0}).length(), 0.3f);
  frames(10);
  EXPECT_EQ(item->transform().position().x, rest.x) << "it lies still";
  // An item without a body is not thrown.
  inventory_object* flat = lay<inventory_object>("test_world_shield", {-3, 0});
  frames();
  flat->Throw();
  frames(10);
  // An exact comparison, since an item that was not thrown must keep the x it was laid at.
  EXPECT_EQ(flat->transform().position().x, -3.0f);
}

}  // namespace
