// Bodies: moves, velocity, impulse, force, mass, gravity scale, body types, and bodies set up
// from scene fields or before the physics system existed.
#include <limits>

#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

using Bodies = PhysicsTest;

// Runs once per body type, because a move must reach its target in a single step for all three,
// static bodies included.
TEST_F(Bodies, MovePositionArrivesInOneStepAndKeepsVelocity) {
  for (BodyType type : {BodyType::dynamic, BodyType::kinematic, BodyType::static_body}) {
    GameObject* o = object_at("o", {0, 0});
    Rigidbody* rb = body(o, type);
    box(o, {1, 1});
    step();
    rb->move_position({1, 0.5f});
    step();
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4) << static_cast<int>(type);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 1e-4);
    EXPECT_NEAR(rb->position().x, 1, 1e-4);
    // The jump must not leave behind the speed it would take to cover that distance; the extra
    // step below would show it as drift.
    EXPECT_NEAR(rb->velocity().length(), 0, 1e-4);
    step();
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4);
    // Clears the spot for the next pass: this box now covers x 0.5 to 1.5 and would touch a new
    // one at the origin.
    world.destroy(o);
    step();
  }
}

TEST_F(Bodies, DynamicBodyMovedTowardAWallStopsAtIt) {
  GameObject* wall = object_at("wall", {2, 0});
  box(wall, {1, 4});
  GameObject* player = object_at("player", {0, 0});
  Rigidbody* rb = body(player);
  rb->set_fixed_rotation(true);
  box(player, {1, 1});
  // Thirty moves of 0.1 would carry the player 3 units. The wall's face is at 1.5 and the player
  // is 0.5 deep on that side, so its centre has to stop near 1.
  for (int i = 0; i < 30; ++i) {
    // Each target is measured from where the body really is, so blocked moves do not add up to a
    // target beyond the wall.
    rb->move_position(rb->position() + Vec2{0.1f, 0});
    step();
  }
  EXPECT_NEAR(player->transform().position().x, 1, 0.05f);
}

TEST_F(Bodies, ImpulseForceAndMass) {
  GameObject* o = object_at("o", {0, 0});
  Rigidbody* rb = body(o);
  rb->set_mass(2);
  circle(o, 0.5f);
  step();
  rb->add_impulse({4, 0});  // 4 / 2 = 2 per second
  // Checked before any step: an impulse changes the velocity at once, while the force below acts
  // only during the next step.
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
  step();
  EXPECT_NEAR(o->transform().position().x, 2 * 0.02f, 1e-4);
  rb->set_velocity({0, 0});
  rb->add_force({0, 10});  // one step: dv = F / m * dt = 0.1
  step();
  EXPECT_NEAR(rb->velocity().y, 0.1f, 1e-4);
  step();  // the force acted on one step only
  EXPECT_NEAR(rb->velocity().y, 0.1f, 1e-4);
  // The mass set before the circle was added still holds; the new shape has not replaced it.
  EXPECT_FLOAT_EQ(rb->mass(), 2);
}

TEST_F(Bodies, GravityScaleAndWorldGravity) {
  EXPECT_EQ(system.gravity(), (Vec2{0, 0}));  // seen from above: nothing falls by default
  system.set_gravity({0, -10});
  GameObject* falls = object_at("falls", {0, 0});
  Rigidbody* a = body(falls);
  circle(falls, 0.5f);
  GameObject* floats = object_at("floats", {5, 0});
  Rigidbody* b = body(floats);
  b->set_gravity_scale(0);
  circle(floats, 0.5f);
  step(10);
  // Ten steps of 0.02 make 0.2 seconds, and 10 * 0.2 gives a speed of 2 downwards.
  EXPECT_NEAR(a->velocity().y, -2, 1e-3);
  // The fall is about 0.2, so the bound leaves room for how the solver adds up its steps.
  EXPECT_LT(falls->transform().position().y, -0.1f);
  EXPECT_EQ(b->velocity().y, 0);
  EXPECT_EQ(floats->transform().position().y, 0);
}

TEST_F(Bodies, KinematicBodyIsNotPushedButPushes) {
  GameObject* pusher = object_at("pusher", {0, 0});
  Rigidbody* kin = body(pusher, BodyType::kinematic);
  EXPECT_TRUE(kin->is_kinematic());
  box(pusher, {1, 1});
  // The faces start 0.2 apart, at 0.5 and 0.7, so the pusher travels a little before it touches
  // the crate.
  GameObject* crate = object_at("crate", {1.2f, 0});
  body(crate);
  box(crate, {1, 1});
  kin->set_velocity({2, 0});
  step(25);  // 1 unit
  EXPECT_NEAR(pusher->transform().position().x, 1, 1e-3);
  // The pusher's face ends at 1.5, which puts the crate's centre near 2; the bound allows a slight
  // overlap.
  EXPECT_GT(crate->transform().position().x, 1.9f);
  kin->set_kinematic(false);
  EXPECT_EQ(kin->body_type(), BodyType::dynamic);
}

TEST_F(Bodies, SpinningBodyTurnsItsTransformAboutZ) {
  GameObject* o = object_at("o", {0, 0});
  o->transform().set_local_euler_angles({0, 180, 0});  // facing left
  Rigidbody* rb = body(o);
  // Damping would slow the spin, and the body would fall short of a quarter turn.
  rb->set_angular_damping(0);
  box(o, {1, 1});
  rb->set_angular_velocity(90);
  step(50);  // one second
  Vec3 right = o->transform().right();
  // Facing left (+x is -x) turned by 90 degrees counter-clockwise: +x now points down.
  EXPECT_NEAR(right.x, 0, 1e-2);
  EXPECT_NEAR(right.y, -1, 1e-2);
  EXPECT_NEAR(o->transform().euler_angles().y, 180, 1e-2);  // still mirrored
}

TEST_F(Bodies, InactiveObjectOrSwitchedOffBodyTakesNoPartInPhysics) {
  for (bool switch_off_body : {false, true}) {
    GameObject* o = object_at("o", {0, 0});
    Rigidbody* rb = body(o);
    circle(o, 0.5f);
    rb->set_velocity({1, 0});
    step();
    // Both ways must take the collider out of queries. A body that is switched off hides its
    // collider, whereas destroying the body leaves the collider in place as a static one.
    if (switch_off_body)
      rb->set_enabled(false);
    else
      o->set_active(false);
    step(10);
    EXPECT_TRUE(physics().overlap_circle({0.02f, 0}, 0.1f).empty()) << switch_off_body;
    // Turns both switches back on, so the same lines serve either case.
    rb->set_enabled(true);
    o->set_active(true);
    step();
    // Two moving steps of 0.02 in total: the ten steps in between added nothing, and the velocity
    // of 1 survived the pause.
    EXPECT_NEAR(o->transform().position().x, 2 * 0.02f, 1e-4) << switch_off_body;
    EXPECT_EQ(physics().overlap_circle({0.04f, 0}, 0.1f).size(), 1u) << switch_off_body;
    world.destroy(o);
    step();
  }
}

// Uses no fixture, since PhysicsTest installs the system in its constructor and here the objects
// have to come first.
TEST(BodiesSetUp, FieldsFromAScenePlaceAndSystemInstalledLater) {
  World world;
  world.set_layer_names({"Default"});
  GameObject* o = world.create_object("crate");
  o->transform().set_position({1, 2, 0});
  const ComponentType* type = ComponentRegistry::instance().find("Rigidbody");
  ASSERT_NE(type, nullptr);
  Component* rb_component = o->add_component("Rigidbody");
  FieldContext ctx;
  ctx.world = &world;
  read_fields(rb_component, type->fields, json::parse(R"({"body_type": "kinematic", "mass": 3, "velocity": [1, 0]})"),
              ctx);
  Component* box_component = o->add_component("BoxCollider");
  read_fields(box_component, ComponentRegistry::instance().find("BoxCollider")->fields,
              json::parse(R"({"size": [2, 2], "is_trigger": true})"), ctx);
  ASSERT_NE(ComponentRegistry::instance().find("CircleCollider"), nullptr);
  // The failed read leaves the body type as it was: it is still kinematic further down.
  EXPECT_THROW(read_fields(rb_component, type->fields, json::parse(R"({"body_type": "floating"})"), ctx), LoadError);

  // The system arrives after the objects and still finds them.
  world.step_frame(0.02f);
  install_physics(world);
  // Installing again returns the system already in the world instead of making a second one.
  EXPECT_EQ(&install_physics(world), world.system<PhysicsSystem>());
  world.step_frame(0.02f);
  auto* rb = static_cast<Rigidbody*>(rb_component);
  EXPECT_EQ(rb->body_type(), BodyType::kinematic);
  // Only the frame after the install moves the body. The frame before it ran without physics, or x
  // would be 1.04.
  EXPECT_NEAR(o->transform().position().x, 1 + 0.02f, 1e-4);
  // 2 wide around x = 1.02
  EXPECT_EQ(physics().overlap_circle({1.95f, 2}, 0.05f).size(), 1u);
  EXPECT_EQ(physics().overlap_circle({2.1f, 2}, 0.05f).size(), 0u);
  // The type is written back by name, the same form the scene fields use.
  EXPECT_EQ(write_fields(rb_component, type->fields)["body_type"], "kinematic");
}

}  // namespace
}  // namespace gc::testing_physics

namespace gc::testing_physics {
namespace {

TEST_F(Bodies, CollidersFollowTheBodyTheyBelongToAsBodiesComeAndGo) {
  GameObject* crate = object_at("crate", {0, 0});
  BoxCollider* crate_box = box(crate, {1, 1});
  GameObject* loose = object_at("loose", {5, 0});
  BoxCollider* loose_box = box(loose, {1, 1});
  step();
  EXPECT_EQ(crate_box->attached_rigidbody(), nullptr);

  // A body added later takes the collider along.
  Rigidbody* rb = body(crate, BodyType::kinematic);
  rb->set_velocity({1, 0});
  step(50);
  EXPECT_EQ(crate_box->attached_rigidbody(), rb);
  EXPECT_NEAR(crate->transform().position().x, 1, 1e-3);
  // The crate now covers 0.5 to 1.5, so this probe finds it only if the shape moved along with the
  // body.
  EXPECT_EQ(physics().overlap_circle({1.4f, 0}, 0.05f).size(), 1u);

  // A collider object re-parented under the body becomes a part of it.
  loose->set_parent(crate);
  // The new attachment is checked after one step; the 49 that follow make it 50, or one second at
  // speed 1.
  step();
  EXPECT_EQ(loose_box->attached_rigidbody(), rb);
  step(49);
  // 5 + 1 = 6: re-parenting kept the world position, and the body then carried the child along.
  EXPECT_NEAR(loose->transform().position().x, 6, 1e-3);

  // Without its body the collider is static again and stays where it was left.
  world.destroy(rb);
  step();
  EXPECT_EQ(crate_box->attached_rigidbody(), nullptr);
  EXPECT_EQ(loose_box->attached_rigidbody(), nullptr);
  float x = crate->transform().position().x;
  step(10);
  EXPECT_EQ(crate->transform().position().x, x);
  // The crate's box reaches 0.5 beyond x, and the loose one covers 5.5 to 6.5, so both probes lie
  // inside if the shapes stayed put.
  EXPECT_EQ(physics().overlap_circle({x + 0.4f, 0}, 0.05f).size(), 1u);
  EXPECT_EQ(physics().overlap_circle({6.4f, 0}, 0.05f).size(), 1u);
}

}  // namespace
}  // namespace gc::testing_physics

namespace gc::testing_physics {
namespace {

TEST_F(Bodies, ShapesFollowTheirObjectsTurnsMirrorsAndScale) {
  struct Case {
    const char* name;
    bool with_body;
    Vec3 euler;
    Vec3 scale;
    Vec2 inside;
    Vec2 outside;
  };
  // A 1 x 1 box whose centre is offset by (1, 0.5) in its object's own frame, object at (10, 0).
  const Case cases[] = {
      {"plain", false, {0, 0, 0}, {1, 1, 1}, {11, 0.5f}, {9, 0.5f}},
      {"mirrored", false, {0, 180, 0}, {1, 1, 1}, {9, 0.5f}, {11, 0.5f}},
      {"upside down", true, {180, 0, 0}, {1, 1, 1}, {11, -0.5f}, {11, 0.5f}},
      {"turned", true, {0, 0, 90}, {1, 1, 1}, {9.5f, 1}, {11, 0.5f}},
      {"mirrored body", true, {0, 180, 0}, {1, 1, 1}, {9, 0.5f}, {11, 0.5f}},
      {"scaled", false, {0, 0, 0}, {2, 2, 1}, {12.9f, 1}, {10.5f, 0.5f}},
  };
  // For "turned", the offset (1, 0.5) becomes (-0.5, 1) after a quarter turn, so the centre is at
  // (9.5, 1). For "scaled", offset and size both double: the centre is at (12, 1) and the box
  // covers x 11 to 13, which takes in 12.9 but not 10.5.
  for (const Case& c : cases) {
    GameObject* o = object_at(c.name, {10, 0});
    if (c.with_body) body(o, BodyType::kinematic);
    box(o, {1, 1})->set_offset({1, 0.5f});
    // Builds the shape unturned first, so the change below has to update an existing shape.
    step();
    // Turned (and scaled) after creation: the body is teleported and its shape rebuilt.
    o->transform().set_local_euler_angles(c.euler);
    o->transform().set_local_scale(c.scale);
    step();
    EXPECT_EQ(physics().overlap_circle(c.inside, 0.05f).size(), 1u) << c.name;
    EXPECT_EQ(physics().overlap_circle(c.outside, 0.05f).size(), 0u) << c.name;
    // All cases use the same spot, so a leftover box could spoil the counts of the next one.
    world.destroy(o);
    step();
  }
}

}  // namespace
}  // namespace gc::testing_physics

namespace gc::testing_physics {
namespace {

// NaN and infinity are passed in through the transform, a move and the queries. Bodies must keep
// their last sound position and queries must come back empty.
TEST_F(Bodies, BrokenNumbersFromGameCodeLeaveTheWorldWorking) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* o = object_at("o", {1, 0});
  Rigidbody* rb = body(o, BodyType::kinematic);
  box(o, {1, 1});
  step();
  o->transform().set_position({nan, 0, 0});
  step();
  rb->move_position({std::numeric_limits<float>::infinity(), 0});
  step();
  EXPECT_NEAR(rb->position().x, 1, 1e-4);  // stayed where it was
  EXPECT_TRUE(physics().raycast_all({nan, 0}, {1, 0}, 5).empty());
  EXPECT_TRUE(physics().overlap_circle({0, nan}, 1).empty());
  EXPECT_TRUE(physics().overlap_box({0, 0}, {nan, 1}).empty());
  // Back to sound numbers, everything works as before.
  o->transform().set_position({3, 0, 0});
  // A finite position is taken up again: the box moves to 3, so its near face is at 2.5.
  step();
  ASSERT_TRUE(physics().raycast({0, 0}, {1, 0}, 5));
  EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}, 5).distance, 2.5f, 1e-4);
}

}  // namespace
}  // namespace gc::testing_physics
