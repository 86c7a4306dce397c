// The follower's band: it closes in beyond the stopping distance, holds between the two
// distances and backs away, its back turned, inside the retreat distance; nothing happens at
// exactly either distance; and a retreat distance above the stopping distance leaves no band
// to hold.
#include "enemies/EnemyFollow.hpp"

#include "mover_fixture.hpp"

namespace {

using mover_test::kFrame;

class EnemyFollowTest : public mover_test::MoverTest {};

TEST_F(EnemyFollowTest, ClosesInHoldsAndBacksAwayByDistance) {
  enum Act { Closes, Holds, Backs, Nothing };
  struct Case {
    float stopping, retreat, d;
    Act act;
  };
  const Case cases[] = {
      {3, 1.5f, 5, Closes},
      {3, 1.5f, 2, Holds},
      {3, 1.5f, 1, Backs},
      {3, 1.5f, 3, Nothing},
      {3, 1.5f, 1.5f, Nothing},
      // Retreat beyond stopping: never holds, whatever the distance.
      {2, 3, 2.5f, Closes},
      {2, 3, 1.9f, Backs},
      {2, 3, 2, Backs},
      {2, 3, 3, Closes},
      {2, 3, 0.5f, Backs},
  };
  const float speed = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopping " << c.stopping << " retreat " << c.retreat << " at " << c.d);
    gc::GameObject* b = body({c.d, 0});  // the player at the origin, on the body's left
    auto* f = b->add_component<EnemyFollow>();
    f->speed = speed;
    f->stoppingDistance = c.stopping;
    f->retreatDistance = c.retreat;
    f->HealthBar = bar_of(b);
    b->get_component<gc::Animator>()->set_float(anim_params::move, 0.5f);  // neither walking nor standing
    world.step_frame();
    const float moved = at(b).x - c.d;
    switch (c.act) {
      case Closes:
        EXPECT_NEAR(moved, -speed * kFrame, 1e-5f);
        EXPECT_EQ(move_of(b), 1);
        EXPECT_TRUE(turned(b)) << "faces the player on its left";
        EXPECT_TRUE(level(b));
        break;
      case Holds:
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(move_of(b), 0);
        break;
      case Backs:
        EXPECT_NEAR(moved, speed * kFrame, 1e-5f);
        EXPECT_EQ(move_of(b), 1);
        EXPECT_FALSE(turned(b)) << "its back to the player";
        EXPECT_TRUE(level(b));
        break;
      case Nothing:
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(move_of(b), 0.5f);
        break;
    }
    world.destroy(b);
    world.step_frame();
  }
}

TEST_F(EnemyFollowTest, StandsStillWithoutAPlayer) {
  world.destroy(target);
  world.step_frame();
  gc::GameObject* b = body({4, 0});
  b->add_component<EnemyFollow>();
  world.run_frames(3);
  EXPECT_EQ(at(b), (gc::Vec2{4, 0}));
}

}  // namespace
