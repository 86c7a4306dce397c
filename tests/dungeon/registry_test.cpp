// Room registration: duplicates, names and places, the loading text, the boss room at the
// farthest cell and the release with its active window.
#include <algorithm>

#include "dungeon_fixture.hpp"
#include "flow/Timer.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

namespace dungeon_test {
namespace {

// Runs a RoomController through the life of a level and checks what it leaves behind. Each level
// test queues its cells first and then steps the shared world, so rooms stream in, register with
// the controller, and after the queue drains the farthest one is replaced by the boss room before
// the release. Checks on the boss room, the screens and the active window hold only once that
// release has been reached, while the registration tests stop after a few frames. The last two
// tests look at a room with no controller and at two worlds side by side.
class RegistryTest : public DungeonFixture {};

TEST_F(RegistryTest, ThreeRequestsForOneCellGiveOneRoom) {
  RoomController& c = queue_level({{0, 0}, {0, 1}, {0, 1}, {0, 1}});
  world.run_frames(4);  // the start room and the first (0, 1) have registered
  ASSERT_EQ(c.loadedRooms.size(), 2u);
  EXPECT_EQ(c.load_count, 2);
  auto live_rooms = [&] {
    int n = 0;
    // A destroyed room can still be found until its removal is carried out, so rooms with a
    // pending destruction are left out of the count.
    for (Room* r : world.find_components<Room>()) n += !r->game_object().destroy_pending();
    return n;
  };
  world.run_frames(6);  // both copies load, find the cell taken and go
  EXPECT_EQ(c.loadedRooms.size(), 2u);
  EXPECT_EQ(c.load_count, 2);
  // Four room scenes were built; the two copies of (0, 1) are gone, the first one stays.
  EXPECT_EQ(world.loaded_scenes().size(), 1u + 1u + 4u);  // persistent, level, four room scenes
  EXPECT_EQ(live_rooms(), 2);
  EXPECT_EQ(c.FindRoom(0, 1)->game_object().name(), "room-Empty 0, 1");
  // A refused copy must still finish its load: with the flag left up or an entry left queued, the
  // level could not go on to its boss room.
  EXPECT_FALSE(c.isLoadingRoom);
  EXPECT_TRUE(c.loadRoomQueue.empty());
}

TEST_F(RegistryTest, RoomsStandAtTheirCellsUnderTheControllerWithTheirNames) {
  // The room under test gets a neighbour to its right at (-1, 3) and one below at (-2, 2), with
  // nothing at (-3, 3) or (-2, 4), so each of the four lookups has a known answer.
  RoomController& c = queue_level({{0, 0}, {-2, 3}, {-1, 3}, {-2, 2}});
  world.run_frames(12);
  ASSERT_EQ(c.loadedRooms.size(), 4u);
  Room* r = c.FindRoom(-2, 3);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->game_object().name(), "room-Empty -2, 3");
  // A cell is 18 units wide and 10 high: -2 * 18 = -36 and 3 * 10 = 30.
  EXPECT_EQ(r->transform().position(), (gc::Vec3{-36, 30, 0}));
  EXPECT_EQ(r->game_object().parent(), &c.game_object());
  EXPECT_EQ(r->GetRoomCentre(), (gc::Vec3{-36, 30, 0}));
  EXPECT_EQ(r->GetRight(), c.FindRoom(-1, 3));
  EXPECT_EQ(r->GetBottom(), c.FindRoom(-2, 2));
  EXPECT_EQ(r->GetLeft(), nullptr);
  EXPECT_EQ(r->GetTop(), nullptr);
  EXPECT_EQ(c.loadedRooms.front()->game_object().name(), "room-Start 0, 0");
}

TEST_F(RegistryTest, LoadingTextCountsRoomsThenShows99And100) {
  queue_level({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  std::vector<std::string> shown;
  for (int frame = 0; frame < 400 && !released(); ++frame) {
    world.step_frame();
    std::string text = loading_text();
    // Only changes are recorded, so the expected list does not depend on how many frames a text
    // stays up.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  ASSERT_TRUE(released());
  // The curtain's own "0%" first, then one step per registered room.
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "1%", "2%", "3%", "4%", "99%", "100%"}));
  world.run_frames(5);
  EXPECT_EQ(loading_text(), "100%");
}

TEST_F(RegistryTest, BossRoomComesHalfASecondAfterTheQueueDrainsAndTheReleaseTwoSecondsLater) {
  RoomController& c = queue_level({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  // -1 marks a moment not seen yet; each is then written once, on the first frame that shows it.
  double drained = -1, boss_queued = -1, released_at = -1;
  bool settled_before_boss = false;
  for (int frame = 0; frame < 400 && released_at < 0; ++frame) {
    world.step_frame();
    double now = world.time().time;
    if (drained < 0 && c.spawnedBossRoom) drained = now;
    // The count jumps to 99 when the boss room is queued, whatever the number of rooms registered
    // so far.
    if (boss_queued < 0 && c.load_count == 99) {
      boss_queued = now;
      // The farthest room and the story rooms were settled during the wait.
      settled_before_boss = c.updatedRooms && c.X_distance == 2 && c.Y_distance == 1;
    }
    if (released_at < 0 && released()) released_at = now;
  }
  ASSERT_GE(drained, 0);
  ASSERT_GE(boss_queued, 0);
  ASSERT_GE(released_at, 0);
  const double frame = 1.0 / 60;
  // Moments are seen only at the end of a frame, so a wait may read up to one frame off; the tiny
  // extra absorbs rounding.
  EXPECT_NEAR(boss_queued - drained, 0.5, frame + 1e-6);
  EXPECT_NEAR(released_at - boss_queued, 2.0, frame + 1e-6);
  EXPECT_TRUE(settled_before_boss);
}

TEST_F(RegistryTest, FarthestRoomBecomesTheBossRoomAndTheFirstOfATieWins) {
  struct Case {
    std::vector<Cell> cells;
    Cell boss;
    const char* name;
  };
  // Distance is the straight line from the start, not the sum of the axes. In the third case (1,
  // 1) and (2, 0) both sum to 2, and the earlier (1, 1) would win such a tie, but 2 beats sqrt(2).
  // The fourth has a negative y, which must count by its size: (4, -3) lies 5 away.
  const std::vector<Case> cases{
      {{{0, 0}, {1, 0}, {0, 1}, {-1, 0}}, {1, 0}, "room-End 1, 0"},          // three at distance 1
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {-1, 1}}, {1, 1}, "room-End 1, 1"},  // two at sqrt(2)
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}, {2, 0}, "room-End 2, 0"},   // the last is farther
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, -1}, {4, -2}, {4, -3}}, {4, -3}, "room-End 4, -3"},
  };
  for (const Case& k : cases) {
    RoomController& c = queue_level(k.cells);
    ASSERT_GE(run_until_released(), 0);
    std::vector<std::string> names = room_names();
    SCOPED_TRACE(k.name);
    // The boss room takes the place of the room at its cell, so the total stays equal to the
    // number of queued cells.
    EXPECT_EQ(names.size(), k.cells.size());
    EXPECT_EQ(names.back(), k.name);  // streamed in last, after every other room
    Room* boss = c.FindRoom(k.boss.x, k.boss.y);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->game_object().name(), k.name);
    EXPECT_TRUE(boss->updatedDoors);
    // Despite their names these two hold the signed cell of the farthest room, so the last case
    // expects 4 and -3.
    EXPECT_EQ(c.X_distance, k.boss.x);
    EXPECT_EQ(c.Y_distance, k.boss.y);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("End") != n.npos; }),
              1);
  }
}

TEST_F(RegistryTest, BossRoomKeepsOnlyTheDoorsTowardsItsNeighbours) {
  // (2, 0) at distance 2 beats (1, 1) at sqrt(2), and its one neighbour is (1, 0) on the left.
  RoomController& c = queue_level({{0, 0}, {1, 0}, {2, 0}, {1, 1}});
  ASSERT_GE(run_until_released(), 0);
  world.run_frames(3);
  Room* boss = c.FindRoom(2, 0);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->game_object().name(), "room-End 2, 0");
  EXPECT_TRUE(boss->leftDoor->game_object().active_self());
  EXPECT_FALSE(boss->rightDoor->game_object().active_self());
  EXPECT_FALSE(boss->topDoor->game_object().active_self());
  EXPECT_FALSE(boss->bottomDoor->game_object().active_self());
  EXPECT_EQ(wall_pieces(boss, "left"), 0);
  // The passage has to be open from both sides: the neighbour's wall towards the boss room must be
  // gone too, although the room it first adjoined was replaced.
  EXPECT_EQ(wall_pieces(c.FindRoom(1, 0), "right"), 0);
  EXPECT_EQ(wall_pieces(boss, "right"), 1);
}

TEST_F(RegistryTest, ReleaseSwitchesTheRunOnAndAppliesTheActiveWindow) {
  RoomController& c = queue_level({{0, 0},
                                   {1, 0},
                                   {-1, 0},
                                   {0, 1},
                                   {0, -1},
                                   {1, 1},
                                   {2, 0},
                                   {10, 0},
                                   {0, -10},
                                   {11, 0},
                                   {-3, 11},
                                   {12, 0},
                                   {13, 0},
                                   {14, 0}});
  gc::GameObject* hud = world.find_with_tag("canvas");
  auto* avatar = world.find_with_tag("Player")->get_component<player>();
  auto* weapons = world.find_with_tag("gun_manager")->get_component<guns>();
  auto* timer = world.find_with_tag("timer")->get_component<Timer>();
  // The state before the release is pinned down first; without it the checks further on would also
  // pass if these had been on all along.
  EXPECT_FALSE(hud->get_component<gc::Canvas>()->enabled());
  EXPECT_FALSE(avatar->enabled());
  EXPECT_FALSE(weapons->enabled());

  // The boss room goes to (14, 0). The window reaches 10 cells on either axis: (10, 0) and
  // (0, -10) are switched off, (11, 0) and (-3, 11) are left active as loaded, and (12, 0),
  // switched off by hand before the release, stays off.
  for (int frame = 0; frame < 200 && !c.FindRoom(12, 0); ++frame) world.step_frame();
  ASSERT_NE(c.FindRoom(12, 0), nullptr);
  c.FindRoom(12, 0)->game_object().set_active(false);
  ASSERT_GE(run_until_released(), 0);
  EXPECT_TRUE(hud->get_component<gc::Canvas>()->enabled());
  EXPECT_TRUE(world.find_with_tag("minimap_canvas")->get_component<gc::Canvas>()->enabled());
  EXPECT_TRUE(avatar->enabled());
  EXPECT_TRUE(weapons->enabled());
  // Loading takes over two seconds, the wait before the release alone being that long, so a value
  // this small shows that loading time is not counted.
  EXPECT_LT(timer->currentTime, 0.1f);
  EXPECT_TRUE(curtain_open());

  struct Expect {
    Cell cell;
    bool active;
  };
  // Inside the window only the player's cell and the four sharing a side with it stay on, so the
  // diagonal (1, 1) goes off. Being past 10 on one axis is enough to be left alone: (-3, 11) is
  // just 3 away in x but keeps its state.
  for (Expect e : {Expect{{0, 0}, true},
                   {{1, 0}, true},
                   {{-1, 0}, true},
                   {{0, 1}, true},
                   {{0, -1}, true},
                   {{1, 1}, false},
                   {{2, 0}, false},
                   {{10, 0}, false},
                   {{0, -10}, false},
                   {{11, 0}, true},
                   {{-3, 11}, true},
                   {{12, 0}, false}}) {
    Room* r = c.FindRoom(e.cell.x, e.cell.y);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->game_object().active_self(), e.active) << e.cell.x << ", " << e.cell.y;
  }
  // The start room comes back whatever the window says.
  c.playerX = 5;
  // With the player at x = 5 the start room is 5 cells off, inside the window but not adjacent, so
  // this call switches it off and gives the next one something to undo.
  c.TurnOnRooms();
  EXPECT_FALSE(c.loadedRooms.front()->game_object().active_self());
  c.startRoomEnabled();
  EXPECT_TRUE(c.loadedRooms.front()->game_object().active_self());
}

// The minimap canvas outlives the level with the interface: the level's end takes it off the
// screen again, and leaves the HUD on.
TEST_F(RegistryTest, TheLevelsEndSwitchesTheMinimapOff) {
  RoomController& c = queue_level({{0, 0}, {1, 0}});
  ASSERT_GE(run_until_released(), 0);
  auto* map = world.find_with_tag("minimap_canvas")->get_component<gc::Canvas>();
  auto* hud = world.find_with_tag("canvas")->get_component<gc::Canvas>();
  ASSERT_TRUE(map->enabled());
  // The destruction is carried out during the following step, after which the controller reference
  // must not be used. Both canvas pointers were fetched beforehand and stay usable because those
  // objects are not part of the level.
  world.destroy(&c.game_object());
  world.step_frame();
  ASSERT_EQ(RoomController::instance(world), nullptr);
  EXPECT_FALSE(map->enabled());
  EXPECT_TRUE(hud->enabled());
}

TEST_F(RegistryTest, BannerShowsTheChapterAtRelease) {
  queue_level({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3);
  // The name is set after queueing and still appears, so the banner must not take its text before
  // the release.
  banner().cname = "Deep Halls";
  ASSERT_GE(run_until_released(), 0);
  EXPECT_EQ(banner().chapterText->text, "Chapter 3");
  EXPECT_EQ(banner().chapterNameText->text, "Deep Halls");
}

TEST_F(RegistryTest, RoomWithoutAControllerStaysUnregistered) {
  // This scene brings a room but no controller; the room has to report that and carry on without
  // creating one.
  world.load_scene_now("lone_room");
  world.step_frame();
  EXPECT_TRUE(log.contains("You pressed play in wrong scene!"));
  EXPECT_EQ(RoomController::instance(world), nullptr);
}

TEST_F(RegistryTest, EachWorldSeesItsOwnController) {
  // No frame is run yet, so the start room is still to load while the second world comes and goes.
  RoomController& mine = queue_level({{0, 0}});
  {
    gc::World other;
    EXPECT_EQ(RoomController::instance(other), nullptr) << "another world has none";
    gc::GameObject* o = other.create_object("RoomController");
    auto* theirs = o->add_component<RoomController>();
    EXPECT_EQ(RoomController::instance(other), theirs);
    EXPECT_EQ(RoomController::instance(), theirs) << "the running world is the newest one";
    EXPECT_EQ(RoomController::instance(world), &mine);
    other.destroy(o);
    other.step_frame();
    EXPECT_EQ(RoomController::instance(other), nullptr);
    EXPECT_EQ(RoomController::instance(world), &mine) << "another world's controller leaving changes nothing";
  }
  // The inner world ended with its block, so the call without an argument falls back to the older
  // world that is still alive.
  EXPECT_EQ(RoomController::instance(), &mine);
  // Our own level still registers its start room with our controller.
  world.run_frames(4);
  EXPECT_EQ(mine.loadedRooms.size(), 1u);
}

}  // namespace
}  // namespace dungeon_test
