// Thrown weapons: where the flight ends a fresh floor pick-up of the weapon lies, mirrored
// when it landed to the player's left, and only one however many walls it touches.
#include "weapons/thrown_gun_spawn.hpp"

#include "shots_fixture.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/shot_dir.hpp"

namespace {

// Weapon numbers count from 1 while the manager's tables count from 0, so weapon 5 uses slot 4.
constexpr int kShuriken = 5;  // weapon number of the fixture's throwable

class ThrownGunSpawnTest : public shots_test::ShotsFixture {
 protected:
  // The base set-up must run first, since it creates the world and the weapon manager whose fields
  // are written here.
  void SetUp() override {
    ShotsFixture::SetUp();
    weapons->guns_template[kShuriken - 1] = template_ref("test_gun_pickup");
    weapons->prev_gun = kShuriken;
    // The hand after the throw: its ammunition must not reach the pick-up.
    weapons->ammo = 0;
    weapons->maxammo = 0;
    // Differs from the 1 expected on the pick-up, so a magazine copied from the hand would show.
    weapons->magazine = 7;
  }
  gc::GameObject* throw_at(gc::Vec2 from, float degrees) {
    return world.instantiate("test_thrown", {from.x, from.y, 0}, gc::Quat::angle_axis(degrees, {0, 0, 1}));
  }
  // Searches the whole world, so a test that loops over cases has to destroy each pick-up before
  // the next count.
  std::vector<gun_object*> pick_ups() const { return world.find_components<gun_object>(); }
  // Calls the trigger handler directly with a bare tagged object, so the result depends on the tag
  // alone and no frame has to run.
  void touch(gc::GameObject* thrown, const std::string& tag) {
    gc::GameObject* other = world.create_object(tag);
    other->set_tag(tag);
    thrown->get_component<thrown_gun_spawn>()->on_trigger_begin(gc::Contact{nullptr, other, tag});
  }
  // Gives the distance between two direction vectors, not an angle: 0 when they agree, 2 when unit
  // vectors are opposite.
  static float angle_between(gc::Vec3 a, gc::Vec3 b) { return (a - b).length(); }
};

TEST_F(ThrownGunSpawnTest, LandsMirroredToThePlayersLeftAndUnrotatedToTheRight) {
  struct Case {
    float player_x;
    float heading;  // degrees
    float wall_x;
    bool mirrored;
  };
  // Mirroring follows the landing point's side of the player, not the heading. In the third case
  // the weapon flies left and lands near x = -3, still to the right of a player at -6, so it stays
  // unrotated.
  const Case cases[] = {{0, 0, 3, false}, {0, 180, -3, true}, {-6, 180, -3, false}, {6, 0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("player at " + std::to_string(c.player_x) + ", wall at " + std::to_string(c.wall_x));
    gc::GameObject* avatar = make_avatar_object({c.player_x, 3});  // out of the flight's way
    gc::GameObject* wall = box("wall", {c.wall_x, 0});
    gc::GameObject* thrown = throw_at({0, 0}, c.heading);
    auto* flight = thrown->get_component<shot_dir>();
    // The cap of 60 frames keeps a flight that never stops from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 60 && flight->moveSpeed != 0; ++frame) frames();
    ASSERT_EQ(flight->moveSpeed, 0);
    ASSERT_EQ(pick_ups().size(), 1u);
    gc::GameObject& pick_up = pick_ups().front()->game_object();
    gc::Vec3 at = thrown->transform().position();
    EXPECT_NEAR((pick_up.transform().position() - gc::Vec3{at.x, at.y, 0}).length(), 0, 1e-4);
    gc::Transform& art = pick_up.children().front()->transform();
    if (c.mirrored) {
      // Half turns about x and z together equal one about y: right becomes (-1, 0, 0) while up
      // stays (0, 1, 0).
      gc::Quat expected = gc::Quat::from_euler(180, 0, 180);
      EXPECT_NEAR(angle_between(pick_up.transform().right(), expected * gc::Vec3{1, 0, 0}), 0, 1e-4);
      EXPECT_NEAR(angle_between(pick_up.transform().up(), expected * gc::Vec3{0, 1, 0}), 0, 1e-4);
      EXPECT_NEAR(pick_up.transform().right().x, -1, 1e-4) << "faces back toward the player";
      gc::Quat turned = gc::Quat::from_euler(0, 180, 0);
      EXPECT_NEAR(angle_between(art.local_rotation() * gc::Vec3{1, 0, 0}, turned * gc::Vec3{1, 0, 0}), 0, 1e-4);
      // The x axis alone cannot tell a half turn about y from one about z, as both reverse it;
      // only the turn about y also reverses z.
      EXPECT_NEAR(angle_between(art.local_rotation() * gc::Vec3{0, 0, 1}, turned * gc::Vec3{0, 0, 1}), 0, 1e-4);
    } else {
      EXPECT_NEAR(angle_between(pick_up.transform().right(), {1, 0, 0}), 0, 1e-5);
      EXPECT_NEAR(angle_between(pick_up.transform().up(), {0, 1, 0}), 0, 1e-5);
      EXPECT_NEAR(angle_between(art.local_rotation() * gc::Vec3{1, 0, 0}, {1, 0, 0}), 0, 1e-5);
    }
    // Clears the case completely, and the frame after it lets the removal take effect, so the next
    // count starts from none.
    for (gc::GameObject* o : {avatar, wall, thrown, &pick_up}) world.destroy(o);
    frames();
  }
}

TEST_F(ThrownGunSpawnTest, ThePickUpCarriesTheTemplatesAmmunitionNotTheHands) {
  make_avatar_object({-4, 0});
  gc::GameObject* thrown = throw_at({0, 0}, 0);
  touch(thrown, "wall");
  ASSERT_EQ(pick_ups().size(), 1u);
  gun_object* g = pick_ups().front();
  EXPECT_EQ(g->number_of_gun, kShuriken);
  EXPECT_EQ(g->ammo, 1);
  EXPECT_EQ(g->maxammo, 0);
  EXPECT_EQ(g->magazine, 1);
}

TEST_F(ThrownGunSpawnTest, OnePickUpWhereverTheFlightEndsAndNoneWhereItGoesOn) {
  make_avatar_object({-4, 0});
  struct Case {
    const char* tag;
    bool lands;
  };
  const Case cases[] = {
      {"wall", true},    {"door", true},       {"wall_door", true}, {"dest_object", true}, {"enemy", true},
      {"up_door", true}, {"right_door", true}, {"wood", true},      {"Boss", true},        {"gate", false},
      {"floor", false},  {"bullet", false},    {"gun", false},      {"Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Each tag needs a new thrown weapon, because `spawned` stays set after a landing and would
    // block later cases.
    gc::GameObject* thrown = throw_at({0, 0}, 0);
    touch(thrown, c.tag);
    EXPECT_EQ(pick_ups().size(), c.lands ? 1u : 0u);
    EXPECT_EQ(thrown->get_component<thrown_gun_spawn>()->spawned, c.lands);
    for (gun_object* g : pick_ups()) world.destroy(&g->game_object());
    world.destroy(thrown);
    frames();
  }
}

TEST_F(ThrownGunSpawnTest, TwoWallsInARowGiveOnePickUp) {
  make_avatar_object({-4, 0});
  gc::GameObject* thrown = throw_at({0, 0}, 0);
  touch(thrown, "wall");
  // A door ends a flight by itself, as the table above shows, so a count of one here proves that
  // the first landing blocks the second.
  touch(thrown, "door");
  EXPECT_EQ(pick_ups().size(), 1u);
}

TEST_F(ThrownGunSpawnTest, TheLandedWeaponIsTakenBackWithE) {
  gc::GameObject* avatar = make_avatar_object({-4, 0});
  box("wall", {3, 0});
  gc::GameObject* thrown = throw_at({0, 0}, 0);
  for (int frame = 0; frame < 60 && pick_ups().empty(); ++frame) frames();
  ASSERT_EQ(pick_ups().size(), 1u);
  // Held as a Ref because the object may be destroyed by the time `gone` looks at it.
  gc::Ref<gc::GameObject> pick_up = &pick_ups().front()->game_object();
  avatar->transform().set_position(pick_up->transform().position());
  frames(4);
  // The script names the current frame number, so the tap must be set right before the frame that
  // should see it.
  tap_next_frame(gc::Key::E);
  frames();
  EXPECT_TRUE(gone(pick_up));
  EXPECT_EQ(weapons->prev_gun, kShuriken);
  // The hand started with ammo 0 and magazine 7, so 1 and 1 can only come from the pick-up;
  // `prev_gun` was already 5.
  EXPECT_EQ(weapons->ammo, 1);
  EXPECT_EQ(weapons->magazine, 1);
  EXPECT_TRUE(thrown->get_component<thrown_gun_spawn>()->spawned);
}

}  // namespace
