// Weapon pick-ups: the prompt while the player stands on one, E and the shared button, and
// what the weapon manager is given when one is taken.
#include "weapons/gun_object.hpp"

#include "shots_fixture.hpp"

namespace {

class GunObjectTest : public shots_test::ShotsFixture {
 protected:
  void SetUp() override {
    ShotsFixture::SetUp();
    avatar = make_avatar_object({10, 10});
  }
  gun_object* lay(gc::Vec2 at) {
    return world.instantiate("test_gun_pickup", {at.x, at.y, 0})->get_component<gun_object>();
  }
  void stand_at(gc::Vec2 at) {
    avatar->transform().set_position({at.x, at.y, 0});
    // The contact begins in one physics step and persists from the next.
    frames(4);
  }
  gc::Button* make_button() {
    gc::GameObject* o = world.create_object("PickUpButton");
    o->set_tag("pickUp_btn");
    return o->add_component<gc::Button>();
  }
  void hold(int actual, int ammo, int maxammo, int magazine) {
    weapons->actual_gun = actual;
    weapons->prev_gun = actual + 1;
    weapons->ammo = ammo;
    weapons->maxammo = maxammo;
    weapons->magazine = magazine;
  }
  gc::GameObject* avatar = nullptr;
};

TEST_F(GunObjectTest, StandingOnItShowsThePromptAndNameAndLeavingHidesIt) {
  gun_object* g = lay({0, 0});
  gc::GameObject* prompt = g->sprite.get();
  frames(2);
  EXPECT_FALSE(g->canPickUp);
  EXPECT_FALSE(prompt->active_self());
  stand_at({0.2f, 0});
  EXPECT_TRUE(g->canPickUp);
  EXPECT_TRUE(prompt->active_self());
  EXPECT_EQ(g->text->get_component<gc::Text>()->text, "Shuriken");
  stand_at({5, 0});
  EXPECT_FALSE(g->canPickUp);
  EXPECT_FALSE(prompt->active_self());
}

TEST_F(GunObjectTest, ETakesTheWeaponWithTheValuesADropGaveIt) {
  hold(1, 3, 40, 30);
  gun_object* g = lay({0, 0});
  // A dropped weapon carries the hand's ammunition, not its template's.
  g->ammo = 4;
  g->maxammo = 23;
  g->magazine = 12;
  gc::Ref<gc::GameObject> o = &g->game_object();
  stand_at({0, 0});
  tap_next_frame(gc::Key::E);
  frames();
  ASSERT_TRUE(gone(o));
  EXPECT_EQ(weapons->prev_gun, 5);
  EXPECT_EQ(weapons->ammo, 4);
  EXPECT_EQ(weapons->maxammo, 23);
  EXPECT_EQ(weapons->magazine, 12);
  EXPECT_TRUE(weapons->changing);
  EXPECT_EQ(last_sound(), "pick_item");
}

TEST_F(GunObjectTest, NothingIsTakenFromAfar) {
  hold(1, 3, 40, 30);
  gun_object* g = lay({0, 0});
  gc::Ref<gc::GameObject> o = &g->game_object();
  frames(2);
  tap_next_frame(gc::Key::E);
  frames();
  g->pickUp();  // the handler of the HUD button calls it on whatever pick-up it finds
  EXPECT_FALSE(gone(o));
  EXPECT_EQ(weapons->prev_gun, 2);
  EXPECT_EQ(weapons->ammo, 3);
  EXPECT_EQ(weapons->maxammo, 40);
}

TEST_F(GunObjectTest, TwoUnderfootAndEBothAreTakenInHookOrder) {
  gun_object* first = lay({0, 0});
  gun_object* second = lay({0.1f, 0});
  second->number_of_gun = 2;
  second->ammo = 9;
  second->maxammo = 18;
  second->magazine = 9;
  gc::Ref<gc::GameObject> a = &first->game_object(), b = &second->game_object();
  stand_at({0, 0});
  tap_next_frame(gc::Key::E);
  frames();
  EXPECT_TRUE(gone(a));
  EXPECT_TRUE(gone(b));
  EXPECT_EQ(weapons->prev_gun, 2);
  EXPECT_EQ(weapons->ammo, 9);
  EXPECT_EQ(weapons->maxammo, 18);
}

TEST_F(GunObjectTest, TheSharedButtonTakesTheNearestPickUpWhicheverRebindItLast) {
  gc::Button* button = make_button();
  // The second one is made last, so it rebinds the button last in every frame.
  gun_object* near = lay({0.1f, 0});
  gun_object* far = lay({0.4f, 0});
  far->number_of_gun = 2;
  gc::Ref<gc::GameObject> a = &near->game_object(), b = &far->game_object();
  stand_at({0, 0});
  ASSERT_EQ(near->pickUp_btn.get(), button);
  ASSERT_TRUE(near->canPickUp && far->canPickUp);
  EXPECT_EQ(button->listener_count(), 1u) << "each ready pick-up replaces the listener";
  button->click();
  frames();
  EXPECT_TRUE(gone(a));
  EXPECT_FALSE(gone(b));
  EXPECT_EQ(weapons->prev_gun, 5);
  // Next click the one left over is the nearest.
  button->click();
  frames();
  EXPECT_TRUE(gone(b));
  EXPECT_EQ(weapons->prev_gun, 2);
}

TEST_F(GunObjectTest, TheButtonDoesNothingOnceItsPickUpIsGone) {
  gc::Button* button = make_button();
  lay({0, 0});
  stand_at({0, 0});
  tap_next_frame(gc::Key::E);
  frames(2);
  ASSERT_EQ(weapons->prev_gun, 5);
  ASSERT_EQ(button->listener_count(), 1u) << "the listener of the pick-up taken by E";
  weapons->prev_gun = 0;
  button->click();
  frames();
  EXPECT_EQ(weapons->prev_gun, 0);
}

}  // namespace
