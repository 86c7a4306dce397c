// Story rooms: the characters of the chapter's story go to distinct rooms that are neither
// the start room nor the last registered one; chapters without a story or with too few
// rooms place what fits and say so.
#include <algorithm>
#include <set>

#include "dungeon/SpawnNPC.hpp"
#include "dungeon_fixture.hpp"

namespace dungeon_test {
namespace {

class StoryTest : public DungeonFixture {
 protected:
  std::vector<gc::GameObject*> characters() { return world.find_all_with_tag("story_npc"); }
};

TEST_F(StoryTest, ThreeCharactersGoToThreeDistinctMiddleRooms) {
  // The farthest room, (3, 1), is not the last registered one, so it can take a character
  // before the boss room replaces it; the character stays.
  const std::vector<Cell> cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}};
  const int farthest_index = 4;
  std::set<int> indices_seen;
  int farthest_chosen = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    gc::random::seed(seed);
    RoomController& c = queue_level(cells);
    for (int frame = 0; frame < 400 && !c.updatedRooms; ++frame) world.step_frame();
    ASSERT_TRUE(c.updatedRooms);
    SCOPED_TRACE(seed);
    ASSERT_EQ(c.gen.size(), 3u);
    std::set<int> distinct(c.gen.begin(), c.gen.end());
    EXPECT_EQ(distinct.size(), 3u);
    std::vector<gc::Ref<Room>> chosen;
    for (int index : c.gen) {
      EXPECT_GE(index, 1);
      EXPECT_LE(index, static_cast<int>(cells.size()) - 2);  // never the last registered room
      indices_seen.insert(index);
      farthest_chosen += index == farthest_index;
      chosen.push_back(c.loadedRooms[index]);
    }
    ASSERT_GE(run_until_released(), 0);
    // Each character stands at a spawn point of its own room, as a root of the level scene.
    std::vector<gc::GameObject*> placed = characters();
    ASSERT_EQ(placed.size(), 3u);
    std::set<std::string> names;
    for (gc::GameObject* npc : placed) {
      names.insert(npc->name());
      EXPECT_EQ(npc->parent(), nullptr);
      EXPECT_EQ(npc->scene(), c.game_object().scene());
    }
    EXPECT_EQ(names, (std::set<std::string>{"npc_a", "npc_b", "npc_c"}));
    EXPECT_EQ(c.currentToSpawn, 3);
    // The chosen rooms' spots have done their work: switched off, points gone.
    for (const gc::Ref<Room>& room : chosen) {
      if (!room) continue;  // the farthest room, replaced by the boss room
      auto* spot = room->game_object().get_component_in_children<SpawnNPC>(true);
      ASSERT_NE(spot, nullptr);
      EXPECT_FALSE(spot->enabled());
      EXPECT_EQ(room->game_object().find_child("NPCSpawner/SpawnPoints"), nullptr);
    }
  }
  // Over the seeds every middle room gets picked at some point, the farthest one included.
  EXPECT_EQ(indices_seen, (std::set<int>{1, 2, 3, 4}));
  EXPECT_GT(farthest_chosen, 0);
}

TEST_F(StoryTest, ChaptersThatCannotPlaceTheirWholeStory) {
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    int chapter;
    size_t placed;
    const char* warning;
  };
  const std::vector<Case> cases{
      {"two middle rooms for three characters", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1, 2, "only 2 rooms can take one"},
      {"no middle room", {{0, 0}, {1, 0}}, 1, 0, "only 0 rooms can take one"},
      {"a story without characters", {{0, 0}, {1, 0}, {2, 0}}, 2, 0, ""},
      {"no story record", {{0, 0}, {1, 0}, {2, 0}}, 5, 0, "no story for chapter 5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    log.clear();
    RoomController& c = queue_level(k.cells, k.chapter);
    ASSERT_GE(run_until_released(), 0);
    world.run_frames(2);
    EXPECT_EQ(characters().size(), k.placed);
    EXPECT_EQ(c.gen.size(), k.placed);
    if (*k.warning)
      EXPECT_EQ(log.count(k.warning), 1);
    else
      EXPECT_EQ(log.count("RoomController"), 0);
  }
}

}  // namespace
}  // namespace dungeon_test
