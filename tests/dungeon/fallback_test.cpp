// What the level does without a chapter banner or with a stored world name that names no
// room scenes: it warns once and builds anyway.
#include "dungeon/DungeonGenerator.hpp"
#include "dungeon_fixture.hpp"
#include "platform/store/settings_store.hpp"

namespace dungeon_test {
namespace {

class FallbackTest : public DungeonFixture {};

TEST_F(FallbackTest, LevelWithoutABannerWalksTheDefaultRange) {
  world.load_scene_now("bannerless_level");
  ASSERT_GE(run_until_released(), 0);
  auto* gen = world.find_component<DungeonGenerator>();
  EXPECT_EQ(gen->chapterNum, 0);
  EXPECT_EQ(gen->iterationMin, 16);
  EXPECT_EQ(gen->iterationMax, 22);
  EXPECT_EQ(log.count("no chapter banner"), 1);
  EXPECT_EQ(loading_text(), "100%");
}

TEST_F(FallbackTest, StoredWorldNameWithoutRoomScenesFallsBackToTheDefaultRooms) {
  struct Case {
    const char* stored;
    const char* used;
    int warnings;
  };
  // "lone_" has no rooms at all; "fix" has a start room in the fixtures but nothing else.
  for (Case k : {Case{"room", "room", 0}, Case{"lone_", "room", 1}, Case{"fix", "room", 1}}) {
    SCOPED_TRACE(k.stored);
    log.clear();
    gc::settings().set_string("level", k.stored);
    RoomController& c = queue_level({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(c.currentWorldName, k.used);
    EXPECT_EQ(log.count("no room scene"), k.warnings);
    ASSERT_GE(run_until_released(), 0);
    EXPECT_EQ(c.loadedRooms.front()->game_object().name(), "room-Start 0, 0");
  }
}

}  // namespace
}  // namespace dungeon_test

namespace dungeon_test {
namespace {

// A broken room scene is not skipped: the level would be missing a room the player can walk
// to, so the frame that builds it ends the run with the file's one line.
TEST_F(FallbackTest, RoomSceneThatFailsToLoadEndsTheRun) {
  gc::settings().set_string("level", "broken");
  queue_level({{0, 0}, {1, 0}, {2, 0}});
  try {
    run_until_released();
    ADD_FAILURE() << "the broken room scene was skipped";
  } catch (const gc::LoadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "scenes/brokenEmpty.json: brokenEmpty: Room.Width: expected an integer, got a string");
  }
  EXPECT_EQ(log.count("did not load"), 0);
}

}  // namespace
}  // namespace dungeon_test
