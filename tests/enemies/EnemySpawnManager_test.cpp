// The room lock: its barriers follow the avatar's in-combat flag one frame late, and an
// enemy's death opens them at once until a chaser still about sets the flag again.
#include "enemies/EnemySpawnManager.hpp"

#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "platform/core/engine.hpp"
#include "player/player.hpp"

namespace {

class EnemySpawnManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The avatar's own hooks are off: the tests set its flag as the enemies would.
    gc::GameObject* avatar = world.create_object("Player");
    avatar->set_tag(tags::Player);
    avatar_record = avatar->add_component<player>();
    avatar_record->set_enabled(false);
    avatar_record->inCombat = false;

    lock = world.create_object("Room")->add_component<EnemySpawnManager>();
    for (const char* name : {"barrier_up", "barrier_left"}) lock->walls.push_back(world.create_object(name));
  }

  // Whether every barrier is switched on (true) or every one off (false); fails on a mix.
  ::testing::AssertionResult barriers_are(bool active) {
    for (const gc::Ref<gc::GameObject>& wall : lock->walls)
      if (wall->active_self() != active)
        return ::testing::AssertionFailure() << wall->name() << " is " << (active ? "off" : "on");
    return ::testing::AssertionSuccess();
  }

  void frame() { world.step_frame(1.0f / 60.0f); }

  gc::World world;
  player* avatar_record = nullptr;
  EnemySpawnManager* lock = nullptr;
};

TEST_F(EnemySpawnManagerTest, ARoomStartingClosedOpensInTheFirstFrameWhenNoOneFights) {
  lock->isOpen = false;
  ASSERT_TRUE(barriers_are(true));
  frame();
  EXPECT_TRUE(lock->isOpen);
  EXPECT_TRUE(barriers_are(false));
  EXPECT_EQ(lock->p.get(), avatar_record) << "the avatar is found by its tag";
}

TEST_F(EnemySpawnManagerTest, TheBarriersFollowTheInCombatFlagOneFrameLate) {
  frame();
  ASSERT_TRUE(barriers_are(false));

  avatar_record->inCombat = true;
  EXPECT_TRUE(barriers_are(false)) << "nothing moves before the lock's frame";
  frame();
  EXPECT_FALSE(lock->isOpen);
  EXPECT_TRUE(barriers_are(true));
  frame();
  EXPECT_TRUE(barriers_are(true)) << "a fight that goes on keeps them up";

  avatar_record->inCombat = false;
  frame();
  EXPECT_TRUE(lock->isOpen);
  EXPECT_TRUE(barriers_are(false));
}

TEST_F(EnemySpawnManagerTest, OpenDoorsOpensAtOnceAndAFlagStillSetClosesThemTheNextFrame) {
  avatar_record->inCombat = true;
  frame();
  ASSERT_TRUE(barriers_are(true));

  // What an enemy's death does; a second chaser keeps the flag set.
  lock->OpenDoors();
  EXPECT_TRUE(lock->isOpen);
  EXPECT_TRUE(barriers_are(false));
  frame();
  EXPECT_FALSE(lock->isOpen);
  EXPECT_TRUE(barriers_are(true));
}

TEST_F(EnemySpawnManagerTest, ABarrierThatIsGoneLeavesTheOthersFollowing) {
  gc::Ref<gc::GameObject> left = lock->walls[1];
  world.destroy(lock->walls[0].get());
  frame();
  ASSERT_FALSE(lock->walls[0]);
  EXPECT_FALSE(left->active_self());
  avatar_record->inCombat = true;
  frame();
  EXPECT_TRUE(left->active_self());
}

}  // namespace
