// The shared on-screen pick-up button: what one press takes when several things are in
// reach (items and ammunition before weapons before stands, the nearest of a kind), that it
// acts on the one at the player's feet and not on the first one in the scene, and that a
// preferred item that does not fit leaves the press to the next.
#include "items/pick_up_button.hpp"

#include <vector>

#include "flow/ButtonController.hpp"
#include "items/object_colider.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/gun_object.hpp"
#include "world_items_fixture.hpp"

namespace {

using items_test::WorldItemsFixture;

class PickUpButtonTest : public WorldItemsFixture {
 protected:
  struct Laid {
    const char* name;  // "item", "ammo", "weapon", "stand"
    gc::Vec2 at;
  };
  // Lays each thing in order (so the last one rebinds the button last), stands the player at
  // the origin and clicks once; returns what was taken or opened as its name and its place in
  // the list ("weapon1"), "" for none.
  std::string press(const std::vector<Laid>& things, bool backpack_full = false) {
    std::vector<std::pair<std::string, gc::GameObject*>> laid;
    for (const Laid& t : things) {
      const std::string name = t.name;
      const char* file = name == "item"     ? "test_world_potion"
                         : name == "ammo"   ? "test_ammo_pickup"
                         : name == "weapon" ? "test_gun_pickup"
                                            : "test_stand";
      laid.push_back({name, lay(file, t.at)});
    }
    for (int i = 0; i < kSlots; ++i) backpack->isFull[i] = backpack_full;
    stand_at({0, 0});
    button->click();
    std::string acted;
    for (size_t i = 0; i < laid.size(); ++i) {
      auto [name, o] = laid[i];
      auto* stand = o->get_component<object_colider>();
      if (stand ? screen_open(*stand) : o->destroy_pending())
        acted += (acted.empty() ? "" : "+") + name + std::to_string(i);
    }
    for (auto& [name, o] : laid) world.destroy(o);
    for (int i = 0; i < kSlots; ++i)
      if (gc::GameObject* e = entry(i)) world.destroy(e);
    stand_at({20, 0});
    backpack->Backpack_size();
    return acted;
  }
};

TEST_F(PickUpButtonTest, APressTakesThePreferredKindThenTheNearest) {
  struct Case {
    const char* what;
    std::vector<Laid> things;
    bool full;
    const char* acted;
  };
  const Case cases[] = {
      {"an item before a nearer weapon and stand",
       {{"weapon", {0.05f, 0}}, {"stand", {0, 0}}, {"item", {0.3f, 0}}},
       false,
       "item2"},
      {"a weapon before a nearer stand", {{"stand", {0, 0}}, {"weapon", {0.3f, 0}}}, false, "weapon1"},
      {"a stand alone opens", {{"stand", {0.2f, 0}}}, false, "stand0"},
      {"ammunition counts as a backpack thing", {{"weapon", {0, 0}}, {"ammo", {0.3f, 0}}}, false, "ammo1"},
      {"the nearer of two items, though the farther rebinds last",
       {{"item", {0.1f, 0}}, {"item", {-0.35f, 0}}},
       false,
       "item0"},
      {"the nearer of two items, though made last", {{"item", {-0.35f, 0}}, {"item", {0.1f, 0}}}, false, "item1"},
      {"the item at the feet, not the first one in the scene", {{"item", {6, 0}}, {"item", {0.1f, 0}}}, false, "item1"},
      {"a full backpack passes the press to the weapon", {{"item", {0, 0}}, {"weapon", {0.3f, 0}}}, true, "weapon1"},
      {"nothing in reach", {{"item", {4, 0}}, {"weapon", {-4, 0}}, {"stand", {0, 4}}}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(press(c.things, c.full), c.acted);
  }
}

TEST_F(PickUpButtonTest, OfTwoItemsInReachTheNearestGoesFirst) {
  gc::Ref<gc::GameObject> far = lay("test_world_shield", {0.4f, 0});
  gc::Ref<gc::GameObject> near = lay("test_world_potion", {-0.1f, 0});
  gc::Ref<gc::GameObject> away = lay("test_world_potion", {5, 0});
  stand_at({0, 0});
  button->click();
  EXPECT_TRUE(gone(near));
  EXPECT_FALSE(gone(far));
  EXPECT_EQ(label(0), "Health potion");
  frames();
  button->click();
  EXPECT_TRUE(gone(far));
  EXPECT_EQ(label(1), "Shield potion");
  EXPECT_FALSE(gone(away));
}

TEST_F(PickUpButtonTest, OnePressTakesOneThingEvenWhenBoundTwice) {
  gc::Ref<gc::GameObject> a = lay("test_world_potion", {0, 0});
  gc::Ref<gc::GameObject> b = lay("test_world_shield", {0.1f, 0});
  gc::Ref<gc::GameObject> weapon = lay("test_gun_pickup", {0.1f, 0});
  stand_at({0, 0});
  // The HUD's own handler and a pick-up's rebinding in the same frame.
  button->game_object().add_component<ButtonController>()->ButtonClick();
  button->click();
  EXPECT_TRUE(gone(a)) << "the handler prefers the item at the feet to the weapon";
  EXPECT_FALSE(gone(b));
  EXPECT_FALSE(gone(weapon));
}

}  // namespace
