// The aim pivot (mouse and phone aiming, the mirror table, the place under the avatar) and
// the crosshair.
#include "player/facemouse.hpp"
#include "player/crosshair.hpp"

#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/joystick.hpp"

namespace {

// mirror_for takes the z part of the rotation quaternion, which for a turn about z is the sine of
// half the angle: 0.707 is about 90 degrees and -0.72 about -92. Flipping changes the sign of each
// y offset and leaves x alone.
TEST(FacemouseMirrorTest, TableOfFlipsAndOffsets) {
  facemouse::MirrorPose right = facemouse::mirror_for(0.707f);
  EXPECT_FALSE(right.flipped);
  EXPECT_EQ(right.hands, (gc::Vec3{-0.1f, -0.05f, 0}));
  EXPECT_EQ(right.firepoint, (gc::Vec3{0.32f, 0.045f, 0}));
  EXPECT_EQ(right.reloading, (gc::Vec3{0, 0.227f, 0}));
  facemouse::MirrorPose left = facemouse::mirror_for(-0.72f);
  EXPECT_TRUE(left.flipped);
  EXPECT_EQ(left.hands, (gc::Vec3{-0.1f, 0.05f, 0}));
  EXPECT_EQ(left.firepoint, (gc::Vec3{0.32f, -0.045f, 0}));
  EXPECT_EQ(left.reloading, (gc::Vec3{0, -0.227f, 0}));
  // The limit is exclusive on both sides: exactly 0.71 or -0.71 still faces right, and 0.7101 is
  // already flipped. 0.71 corresponds to about 90.5 degrees.
  EXPECT_FALSE(facemouse::mirror_for(0.71f).flipped);
  EXPECT_FALSE(facemouse::mirror_for(-0.71f).flipped);
  EXPECT_TRUE(facemouse::mirror_for(0.7101f).flipped);
}

// A pivot carrying the aim component, with hands and gun below it, and firepoint and reloading
// below the gun. The avatar is a separate object that the pivot follows through a link, not a
// parent.
class FacemouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &gc::install_input(world, {});
    avatar = world.create_object("Player");
    avatar->transform().set_position({3, 4, 0});
    gc::GameObject* pivot = world.create_object("pivot");
    // Starts 0.2 below the avatar, where the component keeps it, so the first step does not move
    // the pivot away from the point the pointer was placed around.
    pivot->transform().set_position({3, 3.8f, 0});
    hands = world.create_object("hands", pivot);
    hands->add_component<gc::SpriteRenderer>();
    gun = world.create_object("gun", pivot);
    gun->add_component<gc::SpriteRenderer>();
    firepoint = world.create_object("firepoint", gun);
    reloading = world.create_object("reloading", gun);
    aim = pivot->add_component<facemouse>();
    aim->Player = avatar;
    aim->hands = hands;
    aim->gun_image = gun;
    aim->firepoint = firepoint;
    aim->reloading = reloading;
  }
  // The pointer at an angle around the pivot; until the camera maps the screen, world
  // coordinates equal screen ones.
  void point_at(float degrees) {
    // Measured from where the pivot is now. If the avatar has just moved, the pivot follows only
    // in the next step, and the pointer is then no longer at this angle.
    gc::Vec2 d = gc::direction_of(degrees) * 5;
    input->move_mouse(aim->transform().position().xy() + d);
  }
  gc::World world;
  gc::Input* input = nullptr;
  gc::GameObject *avatar = nullptr, *hands = nullptr, *gun = nullptr, *firepoint = nullptr, *reloading = nullptr;
  facemouse* aim = nullptr;
};

TEST_F(FacemouseTest, StraightUpFacesRightJustPastFacesLeft) {
  // Half of 90 degrees has a sine of 0.7071, just inside the 0.71 limit; half of 91 gives 0.7133,
  // just past it.
  point_at(90);
  world.step_frame();
  EXPECT_NEAR(aim->transform().rotation().z, 0.7071f, 1e-3);
  EXPECT_FALSE(platform_links::flip_y(gun));
  EXPECT_FALSE(platform_links::flip_y(hands));
  EXPECT_EQ(firepoint->transform().local_position(), (gc::Vec3{0.32f, 0.045f, 0}));

  point_at(91);
  // One step is enough with the mouse: the flip already matches the new rotation, while phone mode
  // shows it a frame later.
  world.step_frame();
  EXPECT_TRUE(platform_links::flip_y(gun));
  EXPECT_TRUE(platform_links::flip_y(hands));
  EXPECT_EQ(firepoint->transform().local_position(), (gc::Vec3{0.32f, -0.045f, 0}));
  EXPECT_EQ(hands->transform().local_position(), (gc::Vec3{-0.1f, 0.05f, 0}));
  EXPECT_EQ(reloading->transform().local_position(), (gc::Vec3{0, -0.227f, 0}));
  // dir is the whole offset to the pointer, not a unit vector: 5 * cos(91) is about -0.087.
  EXPECT_NEAR(aim->dir.x, gc::direction_of(91).x * 5, 1e-3);

  // Pointing down-left is the left side too; down-right the right side.
  point_at(200);
  world.step_frame();
  EXPECT_TRUE(platform_links::flip_y(gun));
  point_at(300);
  // The sine of 150 degrees is 0.5, within the limit, so the gun is upright again.
  world.step_frame();
  EXPECT_FALSE(platform_links::flip_y(gun));
  EXPECT_NEAR(aim->transform().euler_angles().z, 300, 0.1f);
}

TEST_F(FacemouseTest, PivotHangsBelowTheAvatar) {
  avatar->transform().set_position({-7, 2.5f, 0});
  point_at(0);
  world.step_frame();
  EXPECT_EQ(aim->transform().position(), (gc::Vec3{-7, 2.3f, 0}));
}

TEST_F(FacemouseTest, PointerOnThePivotKeepsTheLastRotation) {
  point_at(45);
  world.step_frame();
  gc::Quat before = aim->transform().rotation();
  // The offset is now zero and has no angle, so the rotation must stay exactly as it was rather
  // than turn to 0.
  input->move_mouse(aim->transform().position().xy());
  world.step_frame();
  EXPECT_EQ(aim->dir, (gc::Vec2{0, 0}));
  EXPECT_EQ(aim->transform().rotation(), before);
}

}  // namespace

namespace {

// Phone mode: the pivot locks onto enemies inside the 16 x 16 box around it.
class FacemousePhoneTest : public FacemouseTest {
 protected:
  // The base SetUp has to come first, since it creates aim. The closing step runs one frame in
  // phone mode with no enemy, so each test starts from a component that has already been updated.
  void SetUp() override {
    FacemouseTest::SetUp();
    gc::install_physics(world);
    aim->PC = false;
    aim->whatIsEnemies = gc::LayerMask::named({"Enemy"});
    world.step_frame();
  }
  // The offset counts from the pivot, not the avatar. The layer must match whatIsEnemies and there
  // must be a collider, because the pivot finds its targets through physics.
  gc::GameObject* enemy(gc::Vec2 offset) {
    gc::GameObject* e = world.create_object("enemy");
    e->set_layer(world.layer_index("Enemy"));
    e->transform().set_position(aim->transform().position() + gc::Vec3{offset});
    e->add_component<gc::CircleCollider>()->set_radius(0.3f);
    return e;
  }
};

TEST_F(FacemousePhoneTest, NoEnemyAndNoJoystickKeepsTheRotation) {
  aim->transform().set_euler_angles({0, 0, 30});
  world.step_frame();
  EXPECT_EQ(aim->dir, (gc::Vec2{0, 0}));
  EXPECT_NEAR(aim->transform().euler_angles().z, 30, 1e-3);
}

TEST_F(FacemousePhoneTest, LockHoldsWhileApproachingThenResetsOnce) {
  gc::GameObject* e = enemy({4, 0});
  world.step_frame();
  // dis holds the distance of the locked enemy. An enemy that comes closer, 4 to 3.5, keeps the
  // lock and lowers it.
  EXPECT_NEAR(aim->dis, 4, 1e-4);
  EXPECT_NEAR(aim->dir.x, 4, 1e-4);
  e->transform().set_position(aim->transform().position() + gc::Vec3{3.5f, 0, 0});
  world.step_frame();
  EXPECT_NEAR(aim->dis, 3.5f, 1e-4);
  // Retreating to 5: one frame without a lock (the aim holds), then locked again at 5.
  e->transform().set_position(aim->transform().position() + gc::Vec3{0, 5, 0});
  world.step_frame();
  // 5 is farther than the stored 3.5, so the lock is dropped and dis goes to 20, above the 11.3 or
  // so from the pivot to a corner of the box. In the next frame 5 is below 20 and the enemy is
  // locked again.
  EXPECT_FLOAT_EQ(aim->dis, 20);
  EXPECT_NEAR(aim->dir.x, 3.5f, 1e-4);
  world.step_frame();
  EXPECT_NEAR(aim->dis, 5, 1e-4);
  EXPECT_NEAR(aim->dir.y, 5, 1e-4);
  EXPECT_NEAR(aim->transform().euler_angles().z, 90, 1e-2);
}

TEST_F(FacemousePhoneTest, NearestOfTwoWhateverTheOrder) {
  for (bool near_first : {true, false}) {
    gc::GameObject* a = near_first ? enemy({3, 0}) : enemy({-6, 0});
    gc::GameObject* b = near_first ? enemy({-6, 0}) : enemy({3, 0});
    // Both passes start from the same distance, so a lock left over from the first cannot decide
    // the second.
    aim->dis = 10;
    world.step_frame();
    EXPECT_NEAR(aim->dir.x, 3, 1e-4) << near_first;
    EXPECT_FALSE(platform_links::flip_y(gun));
    // This pair goes, and a frame runs, before the next pass creates its own, so two enemies at
    // most compete for the lock.
    world.destroy(a);
    world.destroy(b);
    world.step_frame();
  }
}

TEST_F(FacemousePhoneTest, JoystickAimsWhenNoEnemyIsNearAndTheMirrorFollowsAFrameLate) {
  auto* stick = world.create_object("aim_stick")->add_component<gc::Joystick>();
  aim->joystick = stick;
  stick->set_value({-0.8f, 0.2f});
  world.step_frame();
  EXPECT_EQ(aim->dir, (gc::Vec2{-0.8f, 0.2f}));
  // The stick's direction (-0.8, 0.2) lies 14.04 degrees above the left axis: 180 - 14.04 =
  // 165.96.
  EXPECT_NEAR(aim->transform().euler_angles().z, 165.96f, 0.01f);
  // The mirror step ran before the turn, on last frame's rotation: still facing right.
  EXPECT_FALSE(platform_links::flip_y(gun));
  EXPECT_EQ(firepoint->transform().local_position(), (gc::Vec3{0.32f, 0.045f, 0}));
  world.step_frame();
  EXPECT_TRUE(platform_links::flip_y(gun));
  EXPECT_TRUE(platform_links::flip_y(hands));
  EXPECT_EQ(firepoint->transform().local_position(), (gc::Vec3{0.32f, -0.045f, 0}));
  // Released: no direction, the aim holds.
  stick->set_value({0, 0});
  world.step_frame();
  EXPECT_EQ(aim->dir, (gc::Vec2{0, 0}));
  EXPECT_NEAR(aim->transform().euler_angles().z, 165.96f, 0.01f);
  // An enemy in the box takes over from the stick.
  stick->set_value({0, 1});
  // The stick points straight up and the enemy is to the right, so the resulting dir shows which
  // of the two was used.
  enemy({3, 0});
  world.step_frame();
  EXPECT_NEAR(aim->dir.x, 3, 1e-4);
  EXPECT_NEAR(aim->dir.y, 0, 1e-4);
}

TEST_F(FacemousePhoneTest, EnemiesOutsideTheBoxAreNotSeen) {
  // The box reaches 8 to each side. With a radius of 0.3 the enemy's near edge is at 8.2, so not
  // even its collider touches the box, and dis stays at 10.
  enemy({8.5f, 0});
  world.step_frame();
  EXPECT_EQ(aim->dir, (gc::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(aim->dis, 10);
}

TEST_F(FacemousePhoneTest, PivotHangsBelowTheAvatarInPhoneMode) {
  avatar->transform().set_position({5, 5, 0});
  world.step_frame();
  EXPECT_EQ(aim->transform().position(), (gc::Vec3{5, 4.8f, 0}));
}

}  // namespace

namespace {

TEST(CrosshairTest, FollowsThePointerEveryFrameAndHidesTheCursor) {
  gc::World world;
  gc::Input& input = gc::install_input(world, {});
  auto* mark = world.create_object("Crosshair")->add_component<crosshair>();
  input.move_mouse({4, -3});
  world.step_frame(0.01f);  // no physics step in this frame: it is placed all the same
  EXPECT_FALSE(input.cursor_visible());
  EXPECT_EQ(mark->pos, (gc::Vec2{4, -3}));
  EXPECT_EQ(mark->transform().position(), (gc::Vec3{4, -3, 0}));
  // With PC off the mark no longer follows: it stays at (4, -3) although the pointer has gone to
  // (9, 9).
  mark->PC = false;
  input.move_mouse({9, 9});
  world.step_frame(0.02f);
  EXPECT_EQ(mark->transform().position(), (gc::Vec3{4, -3, 0}));
}

}  // namespace
