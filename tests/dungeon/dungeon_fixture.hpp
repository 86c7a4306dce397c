#pragma once
// A headless world with physics, the fixture scenes of tests/dungeon/fixtures in front of the
// game's assets, and helpers that build a level room by room.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/chapterScript.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/settings_store.hpp"

namespace dungeon_test {

struct Cell {
  int x, y;
};

class DungeonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::random::seed(1234);
    gc::install_physics(world);
    // The tutorial is done: the curtain's first-start check leaves the fixture levels alone.
    world.service<gc::SettingsStore>().set_int("discNum0", 0);
    world.assets().set_roots(
        {std::filesystem::path(GATECRAWL_TEST_DIR) / "dungeon/fixtures", gc::AssetStore::default_root()});
  }

  RoomController& controller() { return *RoomController::instance(world); }

  // Loads the registry fixture (long-lived objects and a room controller without a
  // generator) with the banner on `chapter`, and queues the cells: the first as "Start",
  // the others as "Empty".
  RoomController& queue_level(const std::vector<Cell>& cells, int chapter = 1) {
    clear_world();
    world.load_scene_now("registry_level");
    banner().cnum = chapter;
    for (size_t i = 0; i < cells.size(); ++i) controller().LoadRoom(i == 0 ? "Start" : "Empty", cells[i].x, cells[i].y);
    return controller();
  }

  // Steps frames until the controller has released the player (at most `limit` frames).
  int run_until_released(int limit = 1200) {
    for (int frame = 0; frame < limit; ++frame) {
      if (released()) return frame;
      world.step_frame();
    }
    return -1;
  }
  bool released() const {
    RoomController* c = RoomController::instance(world);
    return c && c->spawnedBossRoom && c->load_count == 100 && !c->isLoadingRoom && c->loadRoomQueue.empty() &&
           world.find_with_tag("loading") && curtain_open();
  }
  bool curtain_open() const;
  // Removes everything, the long-lived objects of an earlier level included, so that a test
  // can build several levels one after the other.
  void clear_world();

  chapterScript& banner() { return *world.find_component<chapterScript>(); }
  std::string loading_text() const;
  Room* room_at(int x, int y) { return controller().FindRoom(x, y); }
  std::vector<std::string> room_names() {
    std::vector<std::string> names;
    for (const auto& r : controller().loadedRooms) names.push_back(r ? r->game_object().name() : "(gone)");
    return names;
  }
  // Live objects tagged "wall_door" under a room.
  int wall_pieces(Room* room, const std::string& side) const;

  gc::LogCapture log;
  gc::World world;
};

}  // namespace dungeon_test
