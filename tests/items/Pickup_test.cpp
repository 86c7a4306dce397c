// The bare slot-reserving trigger: each step into it marks the lowest free slot full.
#include "items/Pickup.hpp"

#include "world_items_fixture.hpp"

namespace {

using items_test::WorldItemsFixture;
using PickupTest = WorldItemsFixture;

TEST_F(PickupTest, EachStepIntoItReservesTheLowestFreeSlot) {
  lay("test_slot_keeper", {3, 0});
  frames();
  EXPECT_FALSE(backpack->isFull[0]);
  stand_at({3, 0});
  EXPECT_TRUE(backpack->isFull[0]);
  EXPECT_FALSE(backpack->isFull[1]);
  EXPECT_EQ(label(0), backpack::empty_label) << "no item and no label";
  EXPECT_FALSE(entry(0));
  stand_at({3.1f, 0});
  EXPECT_FALSE(backpack->isFull[1]) << "staying in it is not a new step";
  stand_at({0, 0});
  stand_at({3, 0});
  EXPECT_TRUE(backpack->isFull[1]);
}

}  // namespace
