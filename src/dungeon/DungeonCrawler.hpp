#pragma once
// One layout walker: it starts at a cell and takes one random orthogonal step per Move.
#include <map>

#include "dungeon/Direction.hpp"
#include "dungeon/GridPosition.hpp"

class DungeonCrawler {
 public:
  explicit DungeonCrawler(GridPosition startPos) : Position(startPos) {}

  GridPosition Position;

  // Steps in one of the map's directions, drawn uniformly, and returns the new cell.
  GridPosition Move(const std::map<Direction, GridPosition>& directionMovementMap);
};
