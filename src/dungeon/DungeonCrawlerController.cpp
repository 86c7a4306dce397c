/*
 * Advances a fresh set of walkers together and gathers their cells in one list. The list is not
 * cleared here, so a caller wanting a single walk must empty it first.
 */
#include "dungeon/DungeonCrawlerController.hpp"

#include "dungeon/DungeonCrawler.hpp"
#include "platform/core/random.hpp"

const std::map<Direction, GridPosition>& DungeonCrawlerController::directionMovemantMap() {
  static const std::map<Direction, GridPosition> map{
      {Direction::up, {0, 1}},
      {Direction::left, {-1, 0}},
      {Direction::down, {0, -1}},
      {Direction::right, {1, 0}},
  };
  return map;
}

std::vector<GridPosition>& DungeonCrawlerController::GenerateDungeon(const DungeonGenerationData& dungeonData) {
  std::vector<DungeonCrawler> dungeonCrawlers;
  for (int i = 0; i < dungeonData.numberOfCrawlers; ++i) dungeonCrawlers.emplace_back(GridPosition{0, 0});

  int iterations = gc::random::range(dungeonData.iterationMin, dungeonData.iterationMax);
  // Two walkers and 8 steps append 16 cells, repeats included; the start cell appears only when a
  // walker returns to it.
  for (int i = 0; i < iterations; ++i)
    for (DungeonCrawler& crawler : dungeonCrawlers) positionsVisited.push_back(crawler.Move(directionMovemantMap()));
  return positionsVisited;
}
