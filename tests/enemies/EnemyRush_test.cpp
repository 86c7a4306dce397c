// The rusher: twice its speed while 1.5 or more from the player (measured again after the
// first step), its plain speed nearer, always walking and facing the player.
#include "enemies/EnemyRush.hpp"

#include "mover_fixture.hpp"

namespace {

using mover_test::kFrame;

class EnemyRushTest : public mover_test::MoverTest {};

TEST_F(EnemyRushTest, RunsTwiceAsFastWhileFar) {
  struct Case {
    float d;
    int steps;  // of speed x frame time, in one frame
  };
  const float speed = 2;
  // 1.55 is still 1.5 or more away after its first step (1.5167): it takes the second.
  const Case cases[] = {{2, 2}, {1, 1}, {1.55f, 2}, {1.52f, 1}, {0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    gc::GameObject* b = body({-c.d, 0});  // the player on its right
    auto* rush = b->add_component<EnemyRush>();
    rush->speed = speed;
    rush->HealthBar = bar_of(b);
    b->transform().set_local_euler_angles({0, 180, 0});
    world.step_frame();
    EXPECT_EQ(rush->parent.get(), b);
    EXPECT_NEAR(at(b).x - (-c.d), c.steps * speed * kFrame, 1e-5f);
    EXPECT_EQ(move_of(b), 1);
    EXPECT_FALSE(turned(b)) << "faces the player on its right";
    EXPECT_TRUE(level(b));
    world.destroy(b);
    world.step_frame();
  }
}

}  // namespace
