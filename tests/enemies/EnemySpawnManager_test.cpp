// The room lock: its barriers follow the avatar's in-combat flag one frame late, and an
// enemy's death opens them at once until a chaser still about sets the flag again.
#include "enemies/EnemySpawnManager.hpp"

#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "dungeon/Door.hpp"
#include "dungeon/Room.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyScript.hpp"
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

  // An enemy of `room` at `at` with `health`; its brain is off so it neither rolls nor moves.
  gc::GameObject* add_enemy(gc::GameObject* room, gc::Vec3 at, float health) {
    gc::GameObject* enemy = world.create_object("Enemy", room);
    enemy->transform().set_position(at);
    enemy->add_component<enemyScript>()->set_enabled(false);
    auto* record = enemy->add_component<EnemyHealth>();
    record->set_enabled(false);
    record->health = health;
    return enemy;
  }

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

// A room with a door on each side, as the room scene lays them out, the lock under it, and a
// barrier half a unit inside each door where the wall piece of that doorway is, or was. The
// left and top doorways lead nowhere: their pieces stay and their doors are off. The bottom
// one leads to a room whose door cleared the pieces of both sides, while this room's own door
// was switched off by an early prune: it is open all the same.
TEST_F(EnemySpawnManagerTest, ABarrierOverAWalledDoorwayStaysDownThroughTheFight) {
  gc::GameObject* room = world.create_object("roomEmpty");
  room->add_component<Room>();
  struct Side {
    const char* name;
    Door::DoorType type;
    gc::Vec3 door, piece;
    bool door_on, walled;
  };
  const Side sides[] = {
      {"left", Door::DoorType::left, {-9, 0, 0}, {-8.5f, 0, 0}, false, true},
      {"right", Door::DoorType::right, {9, 0, 0}, {8.5f, 0, 0}, true, false},
      {"top", Door::DoorType::top, {0, 5, 0}, {0, 4.5f, 0}, false, true},
      {"bottom", Door::DoorType::bottom, {0, -5, 0}, {0, -4.5f, 0}, false, false},
  };
  lock->game_object().set_parent(room);
  lock->walls.clear();
  for (const Side& side : sides) {
    gc::GameObject* door = world.create_object(std::string("Door_") + side.name, room);
    door->add_component<Door>()->doorType = side.type;
    door->transform().set_position(side.door);
    door->set_active(side.door_on);
    if (side.walled) {
      gc::GameObject* piece = world.create_object(std::string("WallDoor_") + side.name, room);
      piece->set_tag(tags::wall_door);
      piece->transform().set_position(side.piece);
    }
    gc::GameObject* barrier = world.create_object(std::string("Barrier_") + side.name, &lock->game_object());
    barrier->transform().set_position(side.piece);
    lock->walls.push_back(barrier);
  }
  // The piece of the room behind the open right doorway, a unit further out, is not this
  // room's and does not wall it.
  world.create_object("WallDoor_left_of_next_room")->set_tag(tags::wall_door);
  world.find_by_name("WallDoor_left_of_next_room")->transform().set_position({9.5f, 0, 0});
  add_enemy(room, {2, 1, 0}, 50);  // the fight inside the room
  frame();

  avatar_record->inCombat = true;
  frame();
  ASSERT_FALSE(lock->isOpen);
  for (size_t i = 0; i < std::size(sides); ++i)
    EXPECT_EQ(lock->walls[i]->active_self(), !sides[i].walled) << "Barrier_" << sides[i].name;

  // The death's opening and the next frame's closing go by the same rule.
  lock->OpenDoors();
  for (const gc::Ref<gc::GameObject>& wall : lock->walls) EXPECT_FALSE(wall->active_self()) << wall->name();
  frame();
  for (size_t i = 0; i < std::size(sides); ++i)
    EXPECT_EQ(lock->walls[i]->active_self(), !sides[i].walled) << "Barrier_" << sides[i].name;

  // A piece cleared during the fight (the room behind has just arrived) opens its doorway to
  // the barrier at the next closing.
  world.destroy(world.find_by_name("WallDoor_top"));
  lock->OpenDoors();
  frame();
  EXPECT_TRUE(lock->walls[2]->active_self()) << "Barrier_top";
  EXPECT_FALSE(lock->walls[0]->active_self()) << "Barrier_left";
}

}  // namespace

namespace {

// In a dungeon room the flag closes the lock only over a fight inside it: with the avatar
// inside the barriers a living enemy of the room must be inside them too; with the avatar in
// a doorway the lock stays open; with the avatar elsewhere it follows the flag.
TEST_F(EnemySpawnManagerTest, InARoomTheFlagClosesTheLockOnlyOverAFightInside) {
  struct Case {
    const char* what;
    gc::Vec3 avatar;
    bool enemy;
    gc::Vec3 enemy_at;
    float enemy_health;
    bool closed;
  };
  const Case cases[] = {
      {"avatar and a living enemy inside", {1, 1, 0}, true, {-3, 2, 0}, 40, true},
      {"avatar inside, no enemy", {1, 1, 0}, false, {}, 0, false},
      {"avatar inside, the enemy dying", {1, 1, 0}, true, {-3, 2, 0}, 0, false},
      {"avatar inside, the enemy in a doorway", {1, 1, 0}, true, {8.8f, 0, 0}, 40, false},
      {"avatar in the right doorway", {9.0f, 0, 0}, true, {-3, 2, 0}, 40, false},
      {"avatar in the next room", {12, 0, 0}, true, {-3, 2, 0}, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::World here;
    gc::GameObject* avatar = here.create_object("Player");
    avatar->set_tag(tags::Player);
    player* record = avatar->add_component<player>();
    record->set_enabled(false);
    avatar->transform().set_position(c.avatar);
    gc::GameObject* room = here.create_object("roomEmpty");
    room->add_component<Room>();
    auto* room_lock = here.create_object("CombatLock", room)->add_component<EnemySpawnManager>();
    room_lock->isOpen = true;
    room_lock->walls.push_back(here.create_object("Barrier_right", &room_lock->game_object()));
    room_lock->walls.back()->transform().set_position({8.5f, 0, 0});
    room_lock->walls.back()->set_active(false);  // as the room scene starts it
    if (c.enemy) {
      gc::GameObject* enemy = here.create_object("Enemy", room);
      enemy->transform().set_position(c.enemy_at);
      enemy->add_component<enemyScript>()->set_enabled(false);
      auto* health = enemy->add_component<EnemyHealth>();
      health->set_enabled(false);
      health->health = c.enemy_health;
    }
    here.step_frame(1.0f / 60.0f);
    record->inCombat = true;
    here.step_frame(1.0f / 60.0f);
    EXPECT_EQ(!room_lock->isOpen, c.closed);
    EXPECT_EQ(room_lock->walls[0]->active_self(), c.closed);
  }
}

}  // namespace
