#pragma once
// How many walkers a layout walk uses and the range of its step count (the maximum is
// never drawn).
struct DungeonGenerationData {
  int numberOfCrawlers = 0;
  int iterationMin = 0;
  int iterationMax = 0;
};
