#include "dungeon/DungeonGenerator.hpp"

#include <array>

#include "common/scenes.hpp"
#include "dungeon/DungeonCrawlerController.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/chapterScript.hpp"

GC_REGISTER_COMPONENT(DungeonGenerator);

namespace {

struct ChapterSteps {
  int chapter;
  int iterationMin;
  int iterationMax;  // never drawn
};

constexpr std::array<ChapterSteps, 7> kChapterSteps{{
    {1, 8, 12},
    {2, 12, 16},
    {3, 16, 22},
    {4, 22, 25},
    {5, 25, 30},
    {6, 28, 32},
    {7, 33, 40},
}};
constexpr ChapterSteps kOtherChapter{0, 16, 22};
constexpr int kCrawlers = 2;

}  // namespace

DungeonGenerationData DungeonGenerator::StepRangeFor(int chapter) {
  ChapterSteps steps = kOtherChapter;
  for (const ChapterSteps& s : kChapterSteps)
    if (s.chapter == chapter) steps = s;
  return {kCrawlers, steps.iterationMin, steps.iterationMax};
}

void DungeonGenerator::DungeonSize() {
  if (auto* banner = world().find_component<chapterScript>()) {
    chapterNum = banner->cnum;
  } else {
    // Without a banner the level still builds, on the range of an unknown chapter.
    gc::log_warning("DungeonGenerator: no chapter banner; using the default room count");
    chapterNum = 0;
  }
  DungeonGenerationData data = StepRangeFor(chapterNum);
  numberOfCrawlers = data.numberOfCrawlers;
  iterationMin = data.iterationMin;
  iterationMax = data.iterationMax;

  // The first walk only advances the random draws; the world's shared list is emptied of it
  // (and of whatever the previous level left there) before the walk that gives the layout.
  auto& walkers = world().service<DungeonCrawlerController>();
  dungeonRooms = walkers.GenerateDungeon(data);
  walkers.positionsVisited.clear();
  dungeonRooms = walkers.GenerateDungeon(data);
  SpawnRooms(dungeonRooms);
}

void DungeonGenerator::SpawnRooms(const std::vector<GridPosition>& rooms) {
  RoomController* controller = RoomController::instance(world());
  if (!controller) {
    gc::log_warning("DungeonGenerator: no room controller in the level; no rooms queued");
    return;
  }
  controller->LoadRoom(room_kinds::Start, 0, 0);
  for (const GridPosition& roomLocation : rooms)
    controller->LoadRoom(room_kinds::Empty, roomLocation.x, roomLocation.y);
}

void DungeonGenerator::reflect(gc::Fields<DungeonGenerator>& f) {
  GC_FIELD(f, dungeonRooms);
  GC_FIELD(f, chapterNum);
  // Crawlers times steps is the number of rooms walked; both stay small.
  GC_FIELD(f, numberOfCrawlers, {0, 64});
  GC_FIELD(f, iterationMin, {0, 10000});
  GC_FIELD(f, iterationMax, {0, 10000});
  GC_METHOD(f, DungeonSize);
}
