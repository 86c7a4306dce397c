// Ray casts (first hit and all hits) and circle and box overlaps, with layer masks.
#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

class Queries : public PhysicsTest {
 protected:
  void SetUp() override {
    // The place in this list is the layer's bit in a mask: Default is bit 0, wall bit 1, enemy bit
    // 2.
    world.set_layer_names({"Default", "wall", "enemy"});
    // Along +x from the origin: a wall at 2, a trigger at 4, an enemy at 6, a wall at 8.
    place("wall_a", {2, 0}, "wall", false);
    place("zone", {4, 0}, "Default", true);
    place("enemy", {6, 0}, "enemy", false);
    place("wall_b", {8, 0}, "wall", false);
    step();
  }
  GameObject* place(const std::string& name, Vec2 at, const std::string& layer, bool trigger) {
    GameObject* o = object_at(name, at);
    o->set_layer(world.layer_index(layer));
    // A 1 x 1 box has its near face half a unit before its centre, so a ray from the origin meets
    // the four at 1.5, 3.5, 5.5 and 7.5. The distances expected below come from these faces.
    box(o, {1, 1}, trigger);
    return o;
  }
  static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    // Reads the object of each hit without a check, so pass only hits that struck something. Order
    // is kept, so comparing names checks the sorting too.
    for (const auto& h : hits) out.push_back(h.object->name());
    return out;
  }
  static std::vector<std::string> names(const std::vector<Collider*>& cols) {
    std::vector<std::string> out;
    for (const Collider* c : cols) out.push_back(c->game_object().name());
    return out;
  }
};

TEST_F(Queries, RaycastAllReturnsEveryColliderNearestFirstWithinTheMask) {
  struct Case {
    LayerMask mask;
    bool hit_triggers;
    float distance;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {LayerMask::all(), true, 20, {"wall_a", "zone", "enemy", "wall_b"}},
      {LayerMask::all(), false, 20, {"wall_a", "enemy", "wall_b"}},
      {LayerMask::named({"wall"}), true, 20, {"wall_a", "wall_b"}},
      {LayerMask::named({"enemy", "Default"}), true, 20, {"zone", "enemy"}},
      {LayerMask::all(), true, 5, {"wall_a", "zone"}},
      {LayerMask::none(), true, 20, {}},
  };
  for (const Case& c : cases) {
    // With distance 5 the ray reaches the zone's face at 3.5 but stops short of the enemy's at
    // 5.5.
    auto hits = physics().raycast_all({0, 0}, {1, 0}, c.distance, c.mask, c.hit_triggers);
    EXPECT_EQ(names(hits), c.expected) << "mask " << c.mask.bits << " distance " << c.distance;
  }
  auto hits = physics().raycast_all({0, 0}, {2, 0}, 20);  // direction need not be unit
  // Stops the test here on a wrong count, because the lines below index up to hits[3].
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  // The fraction is of the distance asked for, 1.5 of 20, although the direction passed in has
  // length 2.
  EXPECT_NEAR(hits[0].fraction, 1.5f / 20, 1e-5);
  EXPECT_NEAR(hits[3].distance, 7.5f, 1e-4);
  EXPECT_EQ(hits[2].object, world.find_by_name("enemy"));
  EXPECT_EQ(hits[2].collider, world.find_by_name("enemy")->get_component<BoxCollider>());
}

TEST_F(Queries, RaycastFirstHitSkipsLayersOutsideTheMask) {
  RaycastHit first = physics().raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.object->name(), "wall_a");
  RaycastHit enemy = physics().raycast({0, 0}, {1, 0}, 20, LayerMask::named({"enemy"}));
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy.object->name(), "enemy");
  EXPECT_NEAR(enemy.distance, 5.5f, 1e-4);
  // Looking the other way, or stopping short, finds nothing.
  EXPECT_FALSE(physics().raycast({0, 0}, {-1, 0}, 20));
  // The nearest face is at 1.5, beyond a ray of length 1.
  EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 1));
  // A zero direction points nowhere and gives an empty hit, not an error.
  EXPECT_FALSE(physics().raycast({0, 0}, {0, 0}, 20));
}

TEST_F(Queries, RayStartingInsideAColliderHitsItAtDistanceZero) {
  // The origin is the centre of wall_a. Three units reach x = 5, past the zone's face at 3.5 but
  // short of the enemy's at 5.5.
  auto hits = physics().raycast_all({2, 0}, {1, 0}, 3);
  EXPECT_EQ(names(hits), (std::vector<std::string>{"wall_a", "zone"}));
  EXPECT_EQ(hits[0].distance, 0);
  RaycastHit first = physics().raycast({2, 0}, {1, 0}, 5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.object->name(), "wall_a");
  // The mask leaves out wall_a, so starting inside it does not block the ray: the enemy's face at
  // 5.5 is 3.5 away from x = 2.
  RaycastHit enemy = physics().raycast({2, 0}, {1, 0}, 5, LayerMask::named({"enemy"}));
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy.object->name(), "enemy");
  EXPECT_NEAR(enemy.distance, 3.5f, 1e-4);
  // With this off, the collider around the origin is passed over and the next one along the ray
  // becomes the first hit.
  system.set_queries_start_in_colliders(false);
  EXPECT_EQ(names(physics().raycast_all({2, 0}, {1, 0}, 3)), std::vector<std::string>{"zone"});
  EXPECT_EQ(physics().raycast({2, 0}, {1, 0}, 3).object->name(), "zone");
}

TEST_F(Queries, FanGivesEachRayTheHitOfCastingItAlone) {
  GameObject* post = object_at("post", {4, 3});  // a circle, so normals vary across the fan
  post->set_layer(world.layer_index("wall"));
  circle(post, 0.8f);
  step();
  std::vector<Vec2> dirs;
  // 25 rays from 0 to 360 in steps of 15, so the first and last point the same way. The two pushed
  // below take indexes 25 and 26, which the checks at the end rely on.
  for (int i = 0; i <= 24; ++i) dirs.push_back(direction_of(15.0f * static_cast<float>(i)));
  dirs.push_back({0, 0});  // cannot hit anything
  dirs.push_back({3, 0});  // need not be unit
  struct Case {
    Vec2 origin;  // open floor, inside wall_a, inside the zone, inside the post
    LayerMask mask;
    bool hit_triggers;
    bool start_inside;
  };
  const LayerMask walls = LayerMask::named({"wall"});
  const Case cases[] = {
      {{0, 0}, LayerMask::all(), true, true}, {{2, 0}, walls, false, true},
      {{2, 0}, walls, false, false},          {{2.3f, 0.2f}, LayerMask::all(), true, true},
      {{4, 0}, LayerMask::all(), true, true}, {{4, 0}, LayerMask::all(), false, true},
      {{4, 3.5f}, walls, true, true},         {{4, 3.5f}, LayerMask::named({"enemy"}), true, true},
  };
  // Shared by all the cases: each call must replace the earlier results, or the size check in the
  // loop fails.
  std::vector<RaycastHit> fan;
  for (const Case& c : cases) {
    // The setting lives in the system, not in the query's arguments, so it covers both the fan and
    // the single casts compared with it.
    system.set_queries_start_in_colliders(c.start_inside);
    physics().raycast_fan(c.origin, dirs, 9, fan, c.mask, c.hit_triggers);
    ASSERT_EQ(fan.size(), dirs.size());
    for (size_t i = 0; i < dirs.size(); ++i) {
      RaycastHit alone = physics().raycast(c.origin, dirs[i], 9, c.mask, c.hit_triggers);
      SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << "," << c.origin.y << " ray " << i);
      EXPECT_EQ(fan[i].collider, alone.collider);
      EXPECT_EQ(fan[i].rigidbody, alone.rigidbody);
      // Compared exactly, not within a tolerance: the fan has to arrive at the same floats as the
      // single cast. Rays that miss are compared as well, so an empty result must look the same
      // from both.
      EXPECT_EQ(fan[i].distance, alone.distance);
      EXPECT_EQ(fan[i].point.x, alone.point.x);
      EXPECT_EQ(fan[i].point.y, alone.point.y);
      EXPECT_EQ(fan[i].normal.x, alone.normal.x);
      EXPECT_EQ(fan[i].normal.y, alone.normal.y);
    }
  }
  // From inside a wall every ray stops in it at once, unless that test is off.
  system.set_queries_start_in_colliders(true);
  physics().raycast_fan({2, 0}, dirs, 9, fan, walls);
  // Stops before the last two directions, leaving the 25 turned rays. The zero direction is
  // checked apart, since it misses even from inside a wall.
  for (size_t i = 0; i + 2 < dirs.size(); ++i) {
    ASSERT_TRUE(fan[i]) << "ray " << i;
    EXPECT_EQ(fan[i].object->name(), "wall_a");
    EXPECT_EQ(fan[i].distance, 0);
  }
  EXPECT_FALSE(fan[dirs.size() - 2]);
  system.set_queries_start_in_colliders(false);
  physics().raycast_fan({2, 0}, dirs, 9, fan, walls);
  // The last ray runs along +x. With wall_a passed over and the mask hiding the zone and enemy, it
  // meets wall_b at 7.5, which is 5.5 from x = 2.
  EXPECT_EQ(fan.back().object->name(), "wall_b");
  EXPECT_NEAR(fan.back().distance, 5.5f, 1e-4);
}

TEST_F(Queries, RaycastSeesBodiesWhereTheyMovedAndIgnoresSwitchedOffColliders) {
  GameObject* mover = object_at("mover", {0, 5});
  Rigidbody* rb = body(mover, BodyType::kinematic);
  box(mover, {1, 1});
  rb->set_velocity({0, -50});  // one step: y 5 -> 4
  step();
  ASSERT_TRUE(physics().raycast({0, 0}, {0, 1}, 10));
  EXPECT_EQ(physics().raycast({0, 0}, {0, 1}, 10).object, mover);
  // The box now sits at y = 4, so its lower face is at 3.5.
  EXPECT_NEAR(physics().raycast({0, 0}, {0, 1}, 10).distance, 3.5f, 1e-3);
  world.find_by_name("wall_a")->get_component<BoxCollider>()->set_enabled(false);
  step();
  ASSERT_TRUE(physics().raycast({0, 0}, {1, 0}, 20));
  // The zone is a trigger, so this also shows that a cast hits triggers unless told otherwise.
  EXPECT_EQ(physics().raycast({0, 0}, {1, 0}, 20).object->name(), "zone");
}

TEST_F(Queries, CircleAndBoxOverlapsWithMasks) {
  struct Case {
    const char* shape;
    Vec2 center;
    Vec2 size;  // box size, or (radius, 0)
    float angle;
    LayerMask mask;
    std::vector<std::string> expected;  // in creation order
  };
  // Along x the boxes cover 1.5 to 2.5, 3.5 to 4.5, 5.5 to 6.5 and 7.5 to 8.5. A circle of radius
  // 0.4 at 3 covers 2.6 to 3.4 and so fits in the first gap, while radius 1.2 reaches 1.8 to 4.2
  // and touches both neighbours.
  const Case cases[] = {
      {"circle", {3, 0}, {1.2f, 0}, 0, LayerMask::all(), {"wall_a", "zone"}},
      {"circle", {3, 0}, {0.4f, 0}, 0, LayerMask::all(), {}},
      {"circle", {5, 0}, {3.6f, 0}, 0, LayerMask::named({"wall"}), {"wall_a", "wall_b"}},
      {"box", {5, 0}, {8, 1}, 0, LayerMask::all(), {"wall_a", "zone", "enemy", "wall_b"}},
      {"box", {5, 0}, {8, 1}, 0, LayerMask::named({"enemy"}), {"enemy"}},
      {"box", {5, 0}, {3, 3}, 0, LayerMask::all(), {"zone", "enemy"}},
      // A thin box turned upright reaches none of them; laid along x it reaches two.
      {"box", {5, 0}, {6.8f, 0.2f}, 90, LayerMask::all(), {}},
      {"box", {5, 0}, {3.2f, 0.2f}, 0, LayerMask::all(), {"zone", "enemy"}},
  };
  for (const Case& c : cases) {
    // A circle row uses only size.x, as its radius; its angle is ignored.
    auto found = std::string(c.shape) == "circle" ? physics().overlap_circle(c.center, c.size.x, c.mask)
                                                  : physics().overlap_box(c.center, c.size, c.angle, c.mask);
    EXPECT_EQ(names(found), c.expected) << c.shape << " at " << c.center.x << " size " << c.size.x;
  }
  // The zone is the only collider this close to x = 4, so leaving out triggers leaves nothing.
  EXPECT_EQ(names(physics().overlap_circle({4, 0}, 0.3f, LayerMask::all(), false)), std::vector<std::string>{});
}

TEST_F(Queries, CollidersCreatedThisFrameAreFoundBeforeTheNextStep) {
  GameObject* fresh = object_at("fresh", {0, 3});
  circle(fresh, 0.5f);
  // There is deliberately no step() before this: the query itself has to see the new collider.
  ASSERT_TRUE(physics().raycast({0, 0}, {0, 1}, 10));
  EXPECT_EQ(physics().raycast({0, 0}, {0, 1}, 10).object, fresh);
  EXPECT_EQ(names(physics().overlap_circle({0, 3}, 0.1f)), std::vector<std::string>{"fresh"});
}

TEST(LayerMaskField, ReadsNumbersNamesAndListsOfNames) {
  World world;
  world.set_layer_names({"Default", "wall", "enemy"});
  FieldContext ctx;
  // Names can only be turned into bits through the world's layer list, so the context must point
  // at it.
  ctx.world = &world;
  LayerMask mask;
  FieldCodec<LayerMask>::read(mask, json::parse(R"(["wall", "enemy"])"), ctx);
  EXPECT_EQ(mask.bits, 0b110u);
  // A read replaces the mask: the wall bit from the list above is gone afterwards.
  FieldCodec<LayerMask>::read(mask, json("enemy"), ctx);
  EXPECT_EQ(mask.bits, 0b100u);
  FieldCodec<LayerMask>::read(mask, json(5), ctx);
  EXPECT_EQ(mask.bits, 5u);
  FieldCodec<LayerMask>::read(mask, json(-1), ctx);
  EXPECT_EQ(mask, LayerMask::all());
  // Written as a plain number, whichever form it was read from.
  EXPECT_EQ(FieldCodec<LayerMask>::write(LayerMask{6}), json(6));
  EXPECT_THROW(FieldCodec<LayerMask>::read(mask, json::parse(R"(["wall", "lava"])"), ctx), LoadError);
  EXPECT_THROW(FieldCodec<LayerMask>::read(mask, json(true), ctx), LoadError);
  // 2 to the power 40 is refused, not cut down to the bits that fit.
  EXPECT_THROW(FieldCodec<LayerMask>::read(mask, json(1ll << 40), ctx), LoadError);
}

}  // namespace
}  // namespace gc::testing_physics
