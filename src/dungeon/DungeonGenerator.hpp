#pragma once
// The level scene's layout generator: on start it sizes the walk for the current chapter,
// walks the layout and queues one room request per visited cell with the room controller.
#include <vector>

#include "dungeon/DungeonGenerationData.hpp"
#include "dungeon/GridPosition.hpp"
#include "platform/core/engine.hpp"

class DungeonGenerator : public gc::Component {
 public:
  std::vector<GridPosition> dungeonRooms;
  int chapterNum = 0;
  int numberOfCrawlers = 0;
  int iterationMin = 0;
  int iterationMax = 0;

  // The step range of a chapter; chapters outside 1..7 walk 16..21 steps.
  static DungeonGenerationData StepRangeFor(int chapter);

  void on_start() override { DungeonSize(); }

  void DungeonSize();
  void SpawnRooms(const std::vector<GridPosition>& rooms);

  static void reflect(gc::Fields<DungeonGenerator>& f);
};
