// Contact hooks: every kind, both sides, the pairs Box2D alone would miss, and contacts that
// end by deactivation, switching off or destruction.
#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, DynamicBodyThroughTriggerBeginsPersistsAndEndsOnBothSides) {
  GameObject* area = object_at("area", {0, 0});
  area->set_tag("cam_switch");
  box(area, {1, 1}, true);
  ContactLog* area_log = log_on(area);

  GameObject* ball = object_at("ball", {-2, 0});
  ball->set_tag("Player");
  body(ball)->set_velocity({10, 0});  // 0.2 per step
  circle(ball, 0.25f);
  ContactLog* ball_log = log_on(ball);

  step(30);  // from x = -2 to x = 4: in, through and out again
  EXPECT_EQ(area_log->count("trigger_begin:ball:Player"), 1);
  EXPECT_EQ(area_log->count("trigger_end:ball:Player"), 1);
  EXPECT_GE(area_log->count("trigger_persist:ball:Player"), 3);
  EXPECT_EQ(ball_log->count("trigger_begin:area:cam_switch"), 1);
  EXPECT_EQ(ball_log->count("trigger_end:area:cam_switch"), 1);
  EXPECT_EQ(area_log->count_kind("solid_begin"), 0);
  // Begin comes first, end last, persists only in between.
  EXPECT_EQ(area_log->events.front(), "trigger_begin:ball:Player");
  EXPECT_EQ(area_log->events.back(), "trigger_end:ball:Player");
  // The body went through: triggers do not block.
  EXPECT_GT(ball->transform().position().x, 3.5f);
}

TEST_F(Contacts, DynamicBodyAgainstWallIsSolidWithNormalTowardTheOther) {
  GameObject* wall = object_at("wall", {2, 0});
  wall->set_tag("wall");
  box(wall, {1, 4});
  ContactLog* wall_log = log_on(wall);

  GameObject* crate = object_at("crate", {0, 0});
  Rigidbody* rb = body(crate);
  box(crate, {1, 1});
  ContactLog* crate_log = log_on(crate);
  for (int i = 0; i < 40; ++i) {
    rb->set_velocity({5, 0});  // keeps pressing into the wall
    step();
  }
  EXPECT_EQ(crate_log->count("solid_begin:wall:wall"), 1);
  EXPECT_GT(crate_log->count("solid_persist:wall:wall"), 10);
  EXPECT_EQ(wall_log->count("solid_begin:crate:Untagged"), 1);
  EXPECT_EQ(crate_log->count_kind("trigger_begin"), 0);
  EXPECT_NEAR(crate_log->last_normal.x, 1, 1e-3);  // crate -> wall points +x
  EXPECT_NEAR(wall_log->last_normal.x, -1, 1e-3);  // wall -> crate points -x
  EXPECT_NEAR(crate_log->last_point.x, 1.5f, 0.05f);
  // Blocked at the wall's face.
  EXPECT_LT(crate->transform().position().x, 1.0f + 0.05f);
}

// Pairs of two non-dynamic bodies, which Box2D never pairs by itself.
enum class Mover { kinematic_velocity, kinematic_move_position, transform_moved, dynamic_teleported };

struct NonDynamicCase {
  const char* name;
  Mover mover;
  bool mover_trigger;
  bool target_trigger;
  const char* begin_kind;  // expected on both sides; nullptr: no contact at all
};

void PrintTo(const NonDynamicCase& c, std::ostream* os) { *os << c.name; }

class NonDynamicPairs : public PhysicsTest, public ::testing::WithParamInterface<NonDynamicCase> {};

TEST_P(NonDynamicPairs, MeetStaticCollidersAndTriggers) {
  const NonDynamicCase& c = GetParam();
  GameObject* target = object_at("target", {0, 0});
  target->set_tag("wall");
  box(target, {1, 3}, c.target_trigger);
  ContactLog* target_log = log_on(target);

  GameObject* mover = object_at("mover", {-3, 0});
  mover->set_tag("bullet");
  Rigidbody* rb = nullptr;
  if (c.mover == Mover::kinematic_velocity || c.mover == Mover::kinematic_move_position)
    rb = body(mover, BodyType::kinematic);
  if (c.mover == Mover::dynamic_teleported) rb = body(mover, BodyType::dynamic);
  box(mover, {0.5f, 0.5f}, c.mover_trigger);
  ContactLog* mover_log = log_on(mover);
  if (c.mover == Mover::kinematic_velocity) rb->set_velocity({5, 0});  // 0.1 per step

  for (int i = 0; i < 60; ++i) {  // from x = -3 to x = 3
    float x = -3 + 0.1f * static_cast<float>(i + 1);
    if (c.mover == Mover::kinematic_move_position) rb->move_position({x, 0});
    if (c.mover == Mover::transform_moved || c.mover == Mover::dynamic_teleported)
      mover->transform().set_position({x, 0, 0});
    step();
  }
  EXPECT_NEAR(mover->transform().position().x, 3, 0.05f);
  if (!c.begin_kind) {
    EXPECT_TRUE(mover_log->events.empty());
    EXPECT_TRUE(target_log->events.empty());
    return;
  }
  std::string kind = c.begin_kind;
  EXPECT_EQ(mover_log->count(kind + ":target:wall"), 1);
  EXPECT_EQ(target_log->count(kind + ":mover:bullet"), 1);
  if (kind == "trigger_begin") {
    EXPECT_EQ(mover_log->count("trigger_end:target:wall"), 1);
    EXPECT_EQ(target_log->count("trigger_end:mover:bullet"), 1);
    EXPECT_GT(target_log->count("trigger_persist:mover:bullet"), 3);
  } else {
    EXPECT_GT(target_log->count("solid_persist:mover:bullet"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, NonDynamicPairs,
    ::testing::Values(
        NonDynamicCase{"KinematicTriggerVsStaticWall", Mover::kinematic_velocity, true, false, "trigger_begin"},
        NonDynamicCase{"KinematicBodyVsStaticTrigger", Mover::kinematic_velocity, false, true, "trigger_begin"},
        NonDynamicCase{"KinematicMovePositionVsStaticTrigger", Mover::kinematic_move_position, false, true,
                       "trigger_begin"},
        NonDynamicCase{"KinematicBodyVsStaticWallIsSolid", Mover::kinematic_velocity, false, false, "solid_begin"},
        NonDynamicCase{"TransformMovedTriggerVsWall", Mover::transform_moved, true, false, "trigger_begin"},
        NonDynamicCase{"TransformMovedTriggerVsWallTrigger", Mover::transform_moved, true, true, "trigger_begin"},
        NonDynamicCase{"TransformMovedSolidVsStaticSolidMeetsNothing", Mover::transform_moved, false, false, nullptr},
        NonDynamicCase{"TeleportedDynamicTriggerVsWall", Mover::dynamic_teleported, true, false, "trigger_begin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, StaticTriggerOverStaticPiecesFromTheStart) {
  // A door's trigger laid over the wall pieces that close its opening, all static.
  GameObject* door = object_at("door", {0, 0});
  box(door, {2, 1}, true);
  ContactLog* door_log = log_on(door);
  for (float x : {-0.5f, 0.5f, 3.0f}) {
    GameObject* piece = object_at("piece", {x, 0});
    piece->set_tag("wall_door");
    box(piece, {1, 1});
  }
  step(3);
  EXPECT_EQ(door_log->count("trigger_begin:piece:wall_door"), 2);  // the far piece is not touched
  EXPECT_EQ(door_log->count("trigger_persist:piece:wall_door"), 4);
}

TEST_F(Contacts, RestingBodiesStillMeetWhatIsTeleportedOntoThem) {
  GameObject* crate = object_at("crate", {0, 0});
  body(crate);
  box(crate, {1, 1});
  ContactLog* crate_log = log_on(crate);
  GameObject* sensor = object_at("sensor", {10, 0});
  box(sensor, {1, 1}, true);
  ContactLog* sensor_log = log_on(sensor);
  step(100);  // two seconds at rest: long past Box2D's time to sleep
  EXPECT_TRUE(crate_log->events.empty());

  // The static trigger jumps onto the resting body.
  sensor->transform().set_position({0, 0, 0});
  step();
  EXPECT_EQ(crate_log->count("trigger_begin:sensor:Untagged"), 1);
  EXPECT_EQ(sensor_log->count("trigger_begin:crate:Untagged"), 1);

  // And the resting body jumps away and back in by its transform.
  step(100);
  crate->transform().set_position({5, 0, 0});
  step();
  EXPECT_EQ(sensor_log->count("trigger_end:crate:Untagged"), 1);
  step(100);
  crate->transform().set_position({0, 0.2f, 0});
  step();
  EXPECT_EQ(sensor_log->count("trigger_begin:crate:Untagged"), 2);
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 1e-4);
}

struct EndCase {
  const char* name;
  enum { deactivate_mover, deactivate_trigger_parent, switch_off_collider, destroy_mover, destroy_collider } how;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndingContacts : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingContacts, EndTheTriggerOnTheSideThatRemains) {
  const EndCase& c = GetParam();
  GameObject* room = object_at("room", {0, 0});
  GameObject* area = object_at("area", {0, 0}, room);
  BoxCollider* area_box = box(area, {2, 2}, true);
  ContactLog* area_log = log_on(area);
  GameObject* mover = object_at("mover", {0, 0});
  mover->set_tag("Player");
  body(mover);
  BoxCollider* mover_box = box(mover, {0.5f, 0.5f});
  ContactLog* mover_log = log_on(mover);
  step();
  ASSERT_EQ(area_log->count("trigger_begin:mover:Player"), 1);
  ASSERT_EQ(mover_log->count("trigger_begin:area:Untagged"), 1);
  area_log->events.clear();
  mover_log->events.clear();

  switch (c.how) {
    case EndCase::deactivate_mover:
      mover->set_active(false);
      break;
    case EndCase::deactivate_trigger_parent:
      room->set_active(false);
      break;
    case EndCase::switch_off_collider:
      area_box->set_enabled(false);
      break;
    case EndCase::destroy_mover:
      world.destroy(mover);
      break;
    case EndCase::destroy_collider:
      world.destroy(mover_box);
      break;
  }
  step(2);
  switch (c.how) {
    case EndCase::deactivate_mover:
      EXPECT_EQ(area_log->events, std::vector<std::string>{"trigger_end:mover:Player"});
      // An inactive object gets no hooks at all; after it comes back the contact begins anew.
      mover->set_active(true);
      step();
      EXPECT_EQ(area_log->count("trigger_begin:mover:Player"), 1);
      EXPECT_EQ(mover_log->events, std::vector<std::string>{"trigger_begin:area:Untagged"});
      break;
    case EndCase::deactivate_trigger_parent:
      EXPECT_EQ(mover_log->events, std::vector<std::string>{"trigger_end:area:Untagged"});
      EXPECT_TRUE(area_log->events.empty());
      break;
    case EndCase::switch_off_collider:
      // Both objects stay active, so both hear of it; a switched-off trigger meets nothing.
      EXPECT_EQ(mover_log->events, std::vector<std::string>{"trigger_end:area:Untagged"});
      EXPECT_EQ(area_log->events, std::vector<std::string>{"trigger_end:mover:Player"});
      area_box->set_enabled(true);
      step();
      EXPECT_EQ(area_log->count("trigger_begin:mover:Player"), 1);
      break;
    case EndCase::destroy_mover:
      // Still there in the frame it was asked to go; then it leaves an empty handle and the
      // tag it had.
      EXPECT_EQ(area_log->events, (std::vector<std::string>{"trigger_persist:mover:Player", "trigger_end:-:Player"}));
      EXPECT_TRUE(area_log->last_collider_empty);
      break;
    case EndCase::destroy_collider:
      // The object stays: both sides hear of the end, the area with an empty collider handle.
      EXPECT_EQ(area_log->events,
                (std::vector<std::string>{"trigger_persist:mover:Player", "trigger_end:mover:Player"}));
      EXPECT_TRUE(area_log->last_collider_empty);
      EXPECT_EQ(mover_log->events.back(), "trigger_end:area:Untagged");
      EXPECT_FALSE(mover_log->last_collider_empty);
      step();
      EXPECT_EQ(mover_log->events.size(), 2u);  // nothing more
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, EndingContacts,
                         ::testing::Values(EndCase{"DeactivateMover", EndCase::deactivate_mover},
                                           EndCase{"DeactivateTriggerParent", EndCase::deactivate_trigger_parent},
                                           EndCase{"SwitchOffCollider", EndCase::switch_off_collider},
                                           EndCase{"DestroyMover", EndCase::destroy_mover},
                                           EndCase{"DestroyCollider", EndCase::destroy_collider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, ColliderSwitchedOffBeforeTheFirstStepMakesNoContacts) {
  GameObject* area = object_at("area", {0, 0});
  box(area, {2, 2}, true)->set_enabled(false);
  ContactLog* area_log = log_on(area);
  GameObject* mover = object_at("mover", {0, 0});
  body(mover);
  box(mover, {0.5f, 0.5f});
  step(3);
  EXPECT_TRUE(area_log->events.empty());
}

// A projectile that switches its collider off on its first contact hears of no other.
class StopOnFirstContact : public Component {
 public:
  int begins = 0;
  void on_trigger_begin(const Contact&) override {
    ++begins;
    get_component<BoxCollider>()->set_enabled(false);
  }
};

TEST_F(Contacts, ColliderSwitchedOffInAHookGetsNoFurtherContactsThatStep) {
  GameObject* shot = object_at("shot", {0, 0});
  box(shot, {0.5f, 0.5f}, true);
  auto* stopper = shot->add_component<StopOnFirstContact>();
  ContactLog* wall_logs[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* wall = object_at("wall", {0.1f * static_cast<float>(i), 0});
    box(wall, {1, 1});
    wall_logs[i] = log_on(wall);
  }
  step(3);
  EXPECT_EQ(stopper->begins, 1);
  // The second wall never heard a begin, so it gets no end either.
  EXPECT_EQ(wall_logs[0]->count_kind("trigger_begin") + wall_logs[1]->count_kind("trigger_begin"), 1);
  EXPECT_EQ(wall_logs[0]->count_kind("trigger_end") + wall_logs[1]->count_kind("trigger_end"), 1);
}

TEST_F(Contacts, ChildColliderIsPartOfItsAncestorsBody) {
  GameObject* player = object_at("player", {0, 0});
  Rigidbody* rb = body(player);
  box(player, {1, 1});
  ContactLog* player_log = log_on(player);
  GameObject* marker = object_at("marker", {3, 0}, player);  // 3 to the right of the body
  marker->set_tag("cam_switch");
  BoxCollider* marker_box = box(marker, {0.5f, 0.5f}, true);
  ContactLog* marker_log = log_on(marker);

  GameObject* area = object_at("area", {8, 0});
  box(area, {1, 1}, true);
  ContactLog* area_log = log_on(area);

  step();
  EXPECT_EQ(marker_box->attached_rigidbody(), rb);
  for (int i = 0; i < 25; ++i) {
    rb->move_position(rb->position() + Vec2{0.2f, 0});
    step();
  }
  // The body moved 5 to x = 5; the marker rode along to x = 8, into the area.
  EXPECT_NEAR(marker->transform().position().x, 8, 1e-3);
  EXPECT_EQ(area_log->count("trigger_begin:marker:cam_switch"), 1);
  EXPECT_EQ(marker_log->count("trigger_begin:area:Untagged"), 1);
  // The body's object hears of its part's contacts too.
  EXPECT_EQ(player_log->count("trigger_begin:area:Untagged"), 1);
  // A child collider does not collide with its own body.
  EXPECT_EQ(player_log->count_kind("solid_begin"), 0);
}

TEST_F(Contacts, LayersThatDoNotMeetMakeNoContact) {
  world.set_layer_names({"Default", "ghost"});
  system.set_layers_collide(0, 1, false);
  GameObject* area = object_at("area", {0, 0});
  box(area, {2, 2}, true);
  ContactLog* area_log = log_on(area);
  GameObject* ghost = object_at("ghost", {0, 0});
  ghost->set_layer(world.layer_index("ghost"));
  body(ghost);
  box(ghost, {0.5f, 0.5f});
  GameObject* kin = object_at("kin", {0, 0});
  kin->set_layer(1);
  body(kin, BodyType::kinematic);
  box(kin, {0.5f, 0.5f});
  step(2);
  EXPECT_TRUE(area_log->events.empty());
  // Back on the default layer it meets the area.
  ghost->set_layer(0);
  step();
  EXPECT_EQ(area_log->count("trigger_begin:ghost:Untagged"), 1);
}

TEST_F(Contacts, ScaledObjectScalesItsCollider) {
  GameObject* area = object_at("area", {0, 0});
  area->transform().set_local_scale({4, 1, 1});
  box(area, {1, 1}, true);  // 4 wide once scaled
  ContactLog* area_log = log_on(area);
  GameObject* near = object_at("near", {1.5f, 0});
  body(near);
  circle(near, 0.2f);
  step();
  EXPECT_EQ(area_log->count("trigger_begin:near:Untagged"), 1);
}

}  // namespace
}  // namespace gc::testing_physics
