#include "enemies/EnemyHealth.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

TEST(EnemyHealthTest, HitsTakeAWholeAmountFromDmgToDmgPlusDev) {
  gc::World world;
  gc::random::seed(11);
  struct Case {
    float dmg, dev, health_left;
  };
  // dev 0 takes exactly dmg, rounded half to even.
  for (Case c : {Case{2.5f, 0, 98.0f}, Case{3.5f, 0, 96.0f}}) {
    auto* e = world.create_object("enemy")->add_component<EnemyHealth>();
    e->health = 100;
    e->GiveDamage(c.dmg, c.dev);
    EXPECT_FLOAT_EQ(e->health, c.health_left) << c.dmg;
  }
  auto* e = world.create_object("enemy")->add_component<EnemyHealth>();
  bool low = false, high = false;
  for (int i = 0; i < 400; ++i) {
    e->health = 1000;
    e->GiveDamage(25, 2);
    float taken = 1000 - e->health;
    ASSERT_GE(taken, 25);
    ASSERT_LE(taken, 27);
    low = low || taken == 25;
    high = high || taken == 27;
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
