// A level releases the avatar out of combat: the avatar lives on from level to level, and a
// fight that ended with its death must not bar the next level's doors.
#include "dungeon_fixture.hpp"
#include "player/player.hpp"

namespace dungeon_test {
namespace {

class ReleaseCombatTest : public DungeonFixture {};

TEST_F(ReleaseCombatTest, ANewLevelStartsOutOfCombat) {
  world.assets().set_roots({gc::AssetStore::default_root()});
  gc::random::seed(7);
  world.load_scene_now("LevelStart");  // chapter 1's gate under the avatar, as a run starts
  world.step_frame();
  player* avatar = world.find_component<player>();
  ASSERT_NE(avatar, nullptr);
  avatar->inCombat = true;  // as the last level's fight left it
  ASSERT_GE(run_until_released(), 0);
  EXPECT_FALSE(avatar->inCombat);
}

}  // namespace
}  // namespace dungeon_test
