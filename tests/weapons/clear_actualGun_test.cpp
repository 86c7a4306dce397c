// The HUD weapon panel empties to its own "empty" icon and two blank labels.
#include "weapons/clear_actualGun.hpp"

#include "guns_fixture.hpp"

namespace weapons_test {
namespace {

using ClearActualGunTest = GunsFixture;

TEST_F(ClearActualGunTest, EmptiesTheIconAndBothLabels) {
  start();
  hold(1, 5, 40, 20);
  g->ammo_status();
  clear_actualGun* panel = g->actual_gun_ui.get();
  ASSERT_EQ(panel->item_name->text, "Test rifle");
  ASSERT_EQ(panel->ammo_info->text, "5/40");
  panel->Clear_actualgun_info();
  EXPECT_EQ(panel->actual_gun->sprite.name, "guns_test/empty");
  EXPECT_EQ(panel->item_name->text, "");
  EXPECT_EQ(panel->ammo_info->text, "");
}

}  // namespace
}  // namespace weapons_test
