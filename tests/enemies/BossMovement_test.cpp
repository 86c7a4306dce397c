// The boss's walk: its waypoints in order and round again, a stand of one frame at each, the
// facing chosen on arrival, and a single waypoint that it walks to and then keeps choosing.
#include "enemies/BossMovement.hpp"

#include <vector>

#include "mover_fixture.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

class BossMovementTest : public mover_test::MoverTest {
 protected:
  BossMovement* boss(gc::Vec2 from, const std::vector<gc::Vec2>& points) {
    gc::GameObject* b = body(from);
    b->add_component<gc::SpriteRenderer>();
    auto* walk = b->add_component<BossMovement>();
    for (gc::Vec2 p : points) {
      gc::GameObject* mark = world.create_object("Waypoint");
      mark->transform().set_position({p.x, p.y, 0});
      walk->movePoints.push_back(mark);
    }
    return walk;
  }
  static bool mirrored(BossMovement* b) { return b->get_component<gc::SpriteRenderer>()->flip_x; }
};

TEST_F(BossMovementTest, VisitsItsWaypointsInOrderForever) {
  BossMovement* walk = boss({0, 0}, {{2, 0}, {2, 2}, {-1, 2}});
  std::vector<int> order;
  for (int frame = 0; frame < 600 && order.size() < 5; ++frame) {
    world.step_frame();
    if (order.empty() || order.back() != walk->whichTarget) order.push_back(walk->whichTarget);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(BossMovementTest, FacesByTheSideItArrivedFrom) {
  // Walking right to (2, 0) it arrives left of it: mirrored (the boss art faces left). Then
  // walking left to (-1, 0) it arrives right of it: not mirrored.
  BossMovement* walk = boss({0, 0}, {{2, 0}, {-1, 0}});
  world.step_frame();
  EXPECT_FALSE(mirrored(walk)) << "at start it stands on the scene's target (0, 0), not left of it";
  while (walk->whichTarget == 0) world.step_frame();
  EXPECT_TRUE(mirrored(walk));
  while (walk->whichTarget == 1) world.step_frame();
  EXPECT_FALSE(mirrored(walk));
}

TEST_F(BossMovementTest, WithOneWaypointItWalksThereAndStands) {
  BossMovement* walk = boss({0, 0}, {{1.5f, 0.5f}});
  walk->speed = 4;
  world.run_frames(60);
  const gc::Vec2 stood = at(&walk->game_object());
  EXPECT_LE(gc::distance(stood, {1.5f, 0.5f}), BossMovement::kReached);
  for (int i = 0; i < 30; ++i) {
    world.step_frame();
    EXPECT_EQ(walk->whichTarget, 0);
    EXPECT_EQ(walk->target, (gc::Vec2{1.5f, 0.5f}));
    EXPECT_EQ(at(&walk->game_object()), stood) << "re-chooses the same target and does not move";
  }
}

TEST_F(BossMovementTest, WithoutWaypointsItStands) {
  BossMovement* walk = boss({3, 1}, {});
  world.run_frames(30);
  EXPECT_EQ(at(&walk->game_object()), (gc::Vec2{3, 1}));
}

}  // namespace
