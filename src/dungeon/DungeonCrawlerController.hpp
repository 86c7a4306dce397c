#pragma once
// Runs the layout walkers. Each world holds one (a world service, so nothing outlives the
// world or leaks from one world into another): its visited list is shared by every walk of
// that world, GenerateDungeon appends to it and hands back that very list, and only the
// generator empties it.
#include <map>
#include <vector>

#include "dungeon/Direction.hpp"
#include "dungeon/DungeonGenerationData.hpp"
#include "dungeon/GridPosition.hpp"

class DungeonCrawlerController {
 public:
  std::vector<GridPosition> positionsVisited;

  // up (0, +1), left (-1, 0), down (0, -1), right (+1, 0).
  static const std::map<Direction, GridPosition>& directionMovemantMap();

  // Walks every walker from (0, 0) for a step count drawn from [iterationMin, iterationMax),
  // appending each new cell, walker by walker, to positionsVisited.
  std::vector<GridPosition>& GenerateDungeon(const DungeonGenerationData& dungeonData);
};
