// Stands: the hint while the player is at one, E opening the screen with its pop and the
// pointer, a screen that stays open when the player walks away, and closing it from anywhere.
#include "items/object_colider.hpp"

#include "platform/input/input.hpp"
#include "world_items_fixture.hpp"

namespace {

using items_test::WorldItemsFixture;
using ObjectColiderTest = WorldItemsFixture;

TEST_F(ObjectColiderTest, TheScreenOpensInRangeAndStaysOpenOutsideIt) {
  object_colider* stand = lay<object_colider>("test_stand", {3, 0});
  input->set_cursor_visible(false);
  frames(2);
  stand->TurnOn();
  EXPECT_FALSE(screen_open(*stand)) << "out of range";
  tap_next_frame(gc::Key::E);
  frames();
  EXPECT_FALSE(screen_open(*stand));

  stand_at({3.2f, 0});
  EXPECT_TRUE(stand->canPickUp);
  EXPECT_TRUE(stand->obj_to_show->active_self());
  tap_next_frame(gc::Key::E);
  frames();
  EXPECT_TRUE(screen_open(*stand));
  EXPECT_TRUE(input->cursor_visible());
  EXPECT_EQ(last_sound(), "pop_sound");

  stand_at({-3, 0});
  EXPECT_FALSE(stand->canPickUp);
  EXPECT_FALSE(stand->obj_to_show->active_self());
  EXPECT_TRUE(screen_open(*stand)) << "leaving the stand does not close its screen";
  stand->TurnOff();
  EXPECT_FALSE(screen_open(*stand));
  EXPECT_FALSE(input->cursor_visible());
}

TEST_F(ObjectColiderTest, TheButtonOpensTheScreenWithoutThePop) {
  object_colider* stand = lay<object_colider>("test_stand", {3, 0});
  stand_at({3, 0});
  gc::GameObject* before = latest_play();
  button->click();
  EXPECT_TRUE(screen_open(*stand));
  EXPECT_EQ(latest_play(), before) << "no sound";
}

}  // namespace
