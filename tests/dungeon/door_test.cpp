// Doors between rooms: the earlier registered room loses its door towards a later
// neighbour, the later room keeps its door and that door alone opens the whole passage;
// openings without a neighbour stay walled.
#include "dungeon_fixture.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace dungeon_test {
namespace {

class DoorTest : public DungeonFixture {};

TEST_F(DoorTest, LaterNeighbourKeepsItsDoorAndClearsBothPieces) {
  queue_level({{0, 0}, {1, 0}, {5, 5}});
  world.run_frames(20);
  Room* first = room_at(0, 0);
  Room* later = room_at(1, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(first->rightDoor->game_object().active_self());
  EXPECT_TRUE(later->leftDoor->game_object().active_self());
  // The passage between the two is open on both sides of the common edge.
  EXPECT_EQ(wall_pieces(first, "right"), 0);
  EXPECT_EQ(wall_pieces(later, "left"), 0);
  // Every other opening stays closed.
  for (const char* side : {"left", "top", "bottom"}) EXPECT_EQ(wall_pieces(first, side), 1) << side;
  for (const char* side : {"right", "top", "bottom"}) EXPECT_EQ(wall_pieces(later, side), 1) << side;
}

TEST_F(DoorTest, PassageLooksTheSameFromBothSides) {
  // Only the later room keeps its door, so a door that drew anything (a doorway mark) would
  // show on one side of the passage only.
  queue_level({{0, 0}, {1, 0}, {1, 1}});
  ASSERT_GE(run_until_released(), 0);
  for (const auto& room : controller().loadedRooms) {
    for (const gc::Ref<Door>& door : room->doors) {
      std::vector<gc::SpriteRenderer*> drawn = door->game_object().get_components_in_children<gc::SpriteRenderer>(true);
      EXPECT_TRUE(drawn.empty()) << room->game_object().name() << " " << door->game_object().name();
    }
  }
}

TEST_F(DoorTest, LongFramesWhileRoomsStreamOpenNothingAtTheOrigin) {
  // A hitch: five physics steps a frame. Each new room is built at the origin, over the
  // start room, before it is moved to its cell; its doors must not clear anything there.
  queue_level({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
  for (int i = 0; i < 12; ++i) world.step_frame(0.1f);
  Room* start = room_at(0, 0);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(room_at(1, 2), nullptr);
  EXPECT_EQ(wall_pieces(start, "top"), 0);
  for (const char* side : {"left", "right", "bottom"}) EXPECT_EQ(wall_pieces(start, side), 1) << side;
}

}  // namespace
}  // namespace dungeon_test
