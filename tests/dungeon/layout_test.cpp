// The layout walk: the chapter's step range, the interleaved walker order, the shared list
// and the queue the generator hands to the room controller.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "dungeon/DungeonCrawlerController.hpp"
#include "dungeon/DungeonGenerator.hpp"
#include "dungeon_fixture.hpp"

namespace dungeon_test {
namespace {

// Steps per walker seen over many walks of one chapter's range.
std::set<int> steps_seen(DungeonCrawlerController& walkers, int chapter, int walks) {
  std::set<int> seen;
  DungeonGenerationData data = DungeonGenerator::StepRangeFor(chapter);
  for (int i = 0; i < walks; ++i) {
    walkers.positionsVisited.clear();
    size_t entries = walkers.GenerateDungeon(data).size();
    seen.insert(static_cast<int>(entries) / data.numberOfCrawlers);
  }
  return seen;
}

TEST(DungeonLayout, StepCountsCoverTheChapterRangeAndNeverItsMaximum) {
  struct Case {
    int chapter, lowest, highest;
  };
  const Case cases[] = {{1, 8, 11},  {2, 12, 15}, {3, 16, 21}, {4, 22, 24}, {5, 25, 29},
                        {6, 28, 31}, {7, 33, 39}, {0, 16, 21}, {9, 16, 21}, {-2, 16, 21}};
  gc::World world;
  gc::random::seed(77);
  DungeonCrawlerController walkers;
  for (const Case& c : cases) {
    std::set<int> seen = steps_seen(walkers, c.chapter, 400);
    EXPECT_EQ(*seen.begin(), c.lowest) << "chapter " << c.chapter;
    EXPECT_EQ(*seen.rbegin(), c.highest) << "chapter " << c.chapter;
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << "chapter " << c.chapter;
  }
}

TEST(DungeonLayout, WalkersStepInTurnOneCellAtATime) {
  gc::World world;
  gc::random::seed(5);
  DungeonCrawlerController walkers;
  std::vector<GridPosition>& visited = walkers.GenerateDungeon({2, 8, 12});
  EXPECT_EQ(&visited, &walkers.positionsVisited);  // the shared list itself
  ASSERT_GE(visited.size(), 16u);
  ASSERT_EQ(visited.size() % 2, 0u);
  auto one_step = [](GridPosition a, GridPosition b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; };
  // Entries alternate walker 0, walker 1: each is one step from the same walker's last cell.
  EXPECT_TRUE(one_step({0, 0}, visited[0]));
  EXPECT_TRUE(one_step({0, 0}, visited[1]));
  for (size_t i = 2; i < visited.size(); ++i) EXPECT_TRUE(one_step(visited[i - 2], visited[i])) << i;
  // A second walk appends to what is there.
  size_t before = visited.size();
  walkers.GenerateDungeon({2, 8, 12});
  EXPECT_GT(walkers.positionsVisited.size(), before);
}

class GeneratedLevelTest : public DungeonFixture {};

TEST_F(GeneratedLevelTest, QueueStartsWithTheStartRoomThenFollowsTheWalk) {
  // Whatever an earlier level left in the world's shared list is not carried over.
  world.service<DungeonCrawlerController>().positionsVisited.assign(30, GridPosition{40, 40});
  world.load_scene_now("generated_level");
  world.step_frame();  // the generator starts and queues; the controller takes the first request
  auto* gen = world.find_component<DungeonGenerator>();
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->chapterNum, 1);
  EXPECT_EQ(gen->iterationMin, 8);
  EXPECT_EQ(gen->iterationMax, 12);
  EXPECT_EQ(gen->numberOfCrawlers, 2);
  const std::vector<GridPosition>& walk = gen->dungeonRooms;
  int steps = static_cast<int>(walk.size()) / 2;
  EXPECT_TRUE(steps >= 8 && steps <= 11) << steps;
  EXPECT_EQ(std::count(walk.begin(), walk.end(), GridPosition{40, 40}), 0);

  RoomController& c = controller();
  EXPECT_EQ(c.currentLoadRoomData.name, "Start");
  EXPECT_EQ(c.currentLoadRoomData.X, 0);
  EXPECT_EQ(c.currentLoadRoomData.Y, 0);
  ASSERT_EQ(c.loadRoomQueue.size(), walk.size());
  for (size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(c.loadRoomQueue[i].name, "Empty");
    EXPECT_EQ(c.loadRoomQueue[i].X, walk[i].x);
    EXPECT_EQ(c.loadRoomQueue[i].Y, walk[i].y);
  }
}

TEST_F(GeneratedLevelTest, EveryVisitedCellGetsOneRoomAndTheOriginOnlyTheStartRoom) {
  int origin_revisits = 0, crossings = 0;
  for (uint64_t seed : {3u, 11u, 29u, 41u, 58u}) {
    gc::random::seed(seed);
    clear_world();
    world.load_scene_now("generated_level");
    ASSERT_GE(run_until_released(), 0) << seed;
    const std::vector<GridPosition>& walk = world.find_component<DungeonGenerator>()->dungeonRooms;
    std::set<std::pair<int, int>> cells{{0, 0}};
    for (GridPosition p : walk) cells.insert({p.x, p.y});
    origin_revisits += std::count(walk.begin(), walk.end(), GridPosition{0, 0}) > 0;
    crossings += cells.size() < walk.size() + 1;
    RoomController& c = controller();
    EXPECT_EQ(c.loadedRooms.size(), cells.size()) << seed;
    for (auto [x, y] : cells) EXPECT_NE(c.FindRoom(x, y), nullptr) << seed << ": " << x << ", " << y;
    EXPECT_EQ(c.loadedRooms.front()->game_object().name(), "room-Start 0, 0");
    int starts = 0;
    for (const auto& r : c.loadedRooms) starts += r->game_object().name().find("Start") != std::string::npos;
    EXPECT_EQ(starts, 1) << seed;
  }
  // The seeds must exercise both kinds of repeated cell.
  EXPECT_GT(origin_revisits, 0);
  EXPECT_GT(crossings, 0);
}

}  // namespace
}  // namespace dungeon_test
