// The backpack's chosen slot on a three-slot backpack: the next-item control skips empty slots
// and wraps, use clicks the chosen entry's own button (an entry without one has no use), drop
// empties the chosen slot and the choice moves on to an item, and the chosen frame is
// highlighted only while a controller is in use and no menu is up.
#include <memory>

#include "backpack_fixture.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/button.hpp"

namespace {

class InventoryChosenTest : public items_test::BackpackFixture {
 protected:
  // Applies script lines at the next frame and runs it.
  void play(const std::string& lines) {
    const std::string f = std::to_string(world.time().frame_count) + " ";
    std::string text;
    for (size_t start = 0; start < lines.size();) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      text += f + lines.substr(start, end - start) + "\n";
      start = end + 1;
    }
    gc::input()->set_script(std::make_shared<const gc::InputScript>(gc::InputScript::parse(text, "test")));
    world.step_frame();
  }
  bool framed(int i) const { return slot(i)->get_component<gc::Button>()->highlighted(); }
};

TEST_F(InventoryChosenTest, TheChoiceSkipsEmptySlotsUsesDropsAndShowsWithAController) {
  store_backpack_size(3);
  Inventory& inv = load("backpack_three_slots");
  pick_up_item("A");
  pick_up_item("B");
  gc::GameObject* c = pick_up_item("C");
  ASSERT_TRUE(c);
  int uses = 0;
  c->add_component<gc::Button>()->add_listener([&] { ++uses; });
  slot_component(1).ClickToUnequip();
  world.step_frame();
  ASSERT_EQ(inv.isFull, (std::vector<bool>{true, false, true}));

  EXPECT_EQ(inv.chosen, 0);
  inv.NextItem();
  EXPECT_EQ(inv.chosen, 2) << "the empty slot is passed over";
  inv.NextItem();
  EXPECT_EQ(inv.chosen, 0) << "and the choice wraps";

  inv.UseChosen();
  EXPECT_EQ(items_in(0), 1) << "A has no button: no use, and it stays";
  inv.NextItem();
  inv.UseChosen();
  EXPECT_EQ(uses, 1) << "C's own button is what a click would use";

  // The highlight: not with the keyboard, nor under a menu; with the controller, on the choice.
  gc::input()->set_cursor_visible(false);
  world.step_frame();
  EXPECT_FALSE(framed(0) || framed(1) || framed(2)) << "the keyboard has no backpack keys bound";
  play("pad connect Test pad\npad down RB\npad up RB");
  EXPECT_EQ(inv.chosen, 0) << "RB is the next-item control";
  EXPECT_TRUE(framed(0));
  EXPECT_FALSE(framed(2));
  gc::input()->set_cursor_visible(true);
  world.step_frame();
  EXPECT_FALSE(framed(0)) << "a menu's highlight is the menu's";
  gc::input()->set_cursor_visible(false);

  // LT drops A at the avatar's feet: its slot empties and the choice moves on to C.
  const size_t on_floor = live_named("PotionOnFloor").size();
  play("pad axis TriggerLeft 1");
  play("pad axis TriggerLeft 0");
  EXPECT_EQ(items_in(0), 0);
  EXPECT_EQ(live_named("PotionOnFloor").size(), on_floor + 1);
  world.step_frame();
  EXPECT_EQ(inv.chosen, 2);
  EXPECT_TRUE(framed(2));
  EXPECT_FALSE(framed(0));
}

}  // namespace
