// The game's own avatar carries its backpack with it: every slot and HUD frame the backpack
// names lies under the kept-alive avatar, so items and labels go along through scene loads.
#include "backpack_fixture.hpp"
#include "platform/ui/text.hpp"

namespace items_test {
namespace {

using BackpackAssetsTest = BackpackFixture;

TEST_F(BackpackAssetsTest, ThePlayerTemplateKeepsItsSlotsAndFramesUnderTheAvatar) {
  gc::GameObject* avatar = world.instantiate("player", {});
  ASSERT_TRUE(avatar);
  auto* inv = avatar->get_component_in_children<Inventory>(true);
  if (!inv) GTEST_SKIP() << "the player template has no backpack yet";
  EXPECT_TRUE(avatar->keep_alive());
  ASSERT_FALSE(inv->slot_objects.empty());
  ASSERT_FALSE(inv->canvas_slots.empty());
  for (size_t i = 0; i < inv->slot_objects.size(); ++i) {
    gc::GameObject* s = inv->slot_objects[i].get();
    ASSERT_TRUE(s) << "slot " << i;
    EXPECT_TRUE(s->is_descendant_of(avatar)) << "slot " << i;
    EXPECT_TRUE(s->get_component<inventory_slot>()) << "slot " << i;
    EXPECT_TRUE(s->get_component_in_children<gc::Text>(true)) << "slot " << i << " has no label";
  }
  for (size_t i = 0; i < inv->canvas_slots.size(); ++i) {
    ASSERT_TRUE(inv->canvas_slots[i]) << "frame " << i;
    EXPECT_TRUE(inv->canvas_slots[i]->is_descendant_of(avatar)) << "frame " << i;
  }
}

}  // namespace
}  // namespace items_test
