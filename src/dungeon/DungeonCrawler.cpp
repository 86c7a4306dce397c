/*
 * Moves a walker by one randomly drawn map entry.
 */
#include "dungeon/DungeonCrawler.hpp"

#include "platform/core/random.hpp"

GridPosition DungeonCrawler::Move(const std::map<Direction, GridPosition>& directionMovementMap) {
  // Keys must run from 0 without gaps, or at() throws.
  auto toMove = static_cast<Direction>(gc::random::range(0, static_cast<int>(directionMovementMap.size())));
  Position = Position + directionMovementMap.at(toMove);
  return Position;
}
