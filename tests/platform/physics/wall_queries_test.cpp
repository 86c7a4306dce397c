// Queries on layers that hold only static colliders walk the static pieces alone; they must
// find what a walk of every collider finds, also after walls move, vanish, come or change.
#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

class WallQueries : public PhysicsTest {
 protected:
  void SetUp() override {
    world.set_layer_names({"Default", "wall", "enemy", "far"});
    walls = LayerMask::named({"wall"});
    wall("wall_a", {2, 0}, {1, 1});
    wall("wall_b", {0, 3}, {4, 0.5f});
    wall("pillar", {-3, -2}, {1, 1});
    GameObject* trigger = wall("wall_zone", {-2, 1}, {1, 1});
    trigger->get_component<BoxCollider>()->set_trigger(true);
    GameObject* enemy = object_at("enemy", {4, 0});
    enemy->set_layer(world.layer_index("enemy"));
    body(enemy, BodyType::kinematic);
    circle(enemy, 0.5f);
    // A moving body on a layer of its own, out of every ray's reach: adding its layer to a
    // mask makes the query walk every collider without changing what it can find.
    GameObject* far = object_at("far", {0, -50});
    far->set_layer(world.layer_index("far"));
    body(far, BodyType::kinematic);
    circle(far, 0.5f);
    step();
  }
  GameObject* wall(const std::string& name, Vec2 at, Vec2 size) {
    GameObject* o = object_at(name, at);
    o->set_layer(world.layer_index("wall"));
    box(o, size);
    return o;
  }
  static std::string describe(const RaycastHit& h) {
    if (!h) return "-";
    return h.object->name() + "@" + std::to_string(h.distance) + "n" + std::to_string(h.normal.x) + "," +
           std::to_string(h.normal.y);
  }
  // Rays in every direction from a few origins (open floor, inside wall_a, inside the trigger)
  // and overlaps, described for walls only and for walls with the far layer.
  std::vector<std::string> look(LayerMask mask) {
    std::vector<std::string> seen;
    std::vector<Vec2> dirs;
    for (int i = 0; i < 36; ++i) dirs.push_back(direction_of(10.0f * static_cast<float>(i)));
    std::vector<RaycastHit> fan;
    for (Vec2 origin : {Vec2{0.2f, 0.1f}, Vec2{2, 0}, Vec2{-2, 1}, Vec2{-1, -1}}) {
      for (Vec2 d : dirs) {
        seen.push_back(describe(physics().raycast(origin, d, 9, mask)));
        for (const RaycastHit& h : physics().raycast_all(origin, d, 9, mask)) seen.push_back("all " + describe(h));
      }
      physics().raycast_fan(origin, dirs, 9, fan, mask, false);
      for (const RaycastHit& h : fan) seen.push_back("fan " + describe(h));
      for (Collider* c : physics().overlap_circle(origin, 1.5f, mask)) seen.push_back("o " + c->game_object().name());
    }
    return seen;
  }
  void expect_same_as_full_walk(const char* when) {
    EXPECT_EQ(look(walls), look(walls | LayerMask::named({"far"}))) << when;
  }
  int hits_on(const std::string& name, LayerMask mask) {
    int n = 0;
    for (const std::string& s : look(mask)) n += s.find(name + "@") != std::string::npos;
    return n;
  }
  LayerMask walls;  // set once the layers are named
};

TEST_F(WallQueries, FindWhatAWalkOfEveryColliderFindsAsWallsChange) {
  expect_same_as_full_walk("at the start");
  ASSERT_GT(hits_on("wall_a", walls), 0);
  EXPECT_EQ(hits_on("enemy", walls), 0);

  world.find_by_name("wall_a")->transform().set_position({1, -2, 0});  // moved by game code
  step();
  expect_same_as_full_walk("after a wall moved");
  world.find_by_name("pillar")->get_component<BoxCollider>()->set_enabled(false);
  step();
  expect_same_as_full_walk("after a collider was switched off");
  EXPECT_EQ(hits_on("pillar", walls), 0);
  world.find_by_name("wall_b")->set_active(false);
  step();
  expect_same_as_full_walk("after a wall was deactivated");
  EXPECT_EQ(hits_on("wall_b", walls), 0);
  wall("new_wall", {-1, -2.5f}, {2, 0.5f});  // found before the next step
  expect_same_as_full_walk("after a wall was built");
  ASSERT_GT(hits_on("new_wall", walls), 0);
  world.find_by_name("wall_zone")->get_component<BoxCollider>()->set_size({3, 3});
  step();
  expect_same_as_full_walk("after a wall changed shape");
  world.destroy(world.find_by_name("wall_a"));
  step();
  expect_same_as_full_walk("after a wall was destroyed");
  EXPECT_EQ(hits_on("wall_a", walls), 0);
}

TEST_F(WallQueries, MovingCollidersOnTheAskedLayersAreStillFound) {
  GameObject* enemy = world.find_by_name("enemy");
  EXPECT_EQ(hits_on("enemy", walls), 0);
  enemy->set_layer(world.layer_index("wall"));
  step();
  EXPECT_GT(hits_on("enemy", walls), 0) << "a moving collider that joined the walls' layer";
  enemy->set_layer(world.layer_index("enemy"));
  step();
  EXPECT_EQ(hits_on("enemy", walls), 0);
  expect_same_as_full_walk("after it left again");

  // A static body turned dynamic keeps being found, and found where it moves.
  GameObject* door = wall("door", {0, -1.5f}, {1, 0.5f});
  Rigidbody* rb = body(door, BodyType::static_body);
  step();
  ASSERT_GT(hits_on("door", walls), 0);
  rb->set_body_type(BodyType::kinematic);
  rb->set_velocity({0, -50});  // one step: y -1.5 -> -2.5
  step();
  RaycastHit hit = physics().raycast({0, 0}, {0, -1}, 9, walls);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, door);
  EXPECT_NEAR(hit.distance, 2.25f, 1e-3);
  rb->set_body_type(BodyType::static_body);
  step();
  expect_same_as_full_walk("after the door came to rest as a static body");
}

}  // namespace
}  // namespace gc::testing_physics
