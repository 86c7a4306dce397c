#pragma once
// Runs the layout walkers. Its state is class-level and lives as long as the process: the
// visited list is shared, and GenerateDungeon appends to it and hands back that very list.
#include <map>
#include <vector>

#include "dungeon/Direction.hpp"
#include "dungeon/DungeonGenerationData.hpp"
#include "dungeon/GridPosition.hpp"

class DungeonCrawlerController {
 public:
  static std::vector<GridPosition>& positionsVisited();
  // up (0, +1), left (-1, 0), down (0, -1), right (+1, 0).
  static const std::map<Direction, GridPosition>& directionMovemantMap();

  // Walks every walker from (0, 0) for a step count drawn from [iterationMin, iterationMax),
  // appending each new cell, walker by walker, to positionsVisited.
  static std::vector<GridPosition>& GenerateDungeon(const DungeonGenerationData& dungeonData);
};
