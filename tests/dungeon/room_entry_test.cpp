// Entering rooms through the player's "cam_switch" marker: the latch, the current room of the
// controller and the camera, the minimap and the active window.
#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/cam_switch.hpp"
#include "dungeon/minimap.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace {

class RoomEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::GameObject* map_root = world.create_object("minimap");
    map_root->set_tag("minimap");
    counter = world.create_object("counter");
    counter->add_component<gc::Text>();
    map = map_root->add_component<minimap>();
    map->rooms = counter->get_component<gc::Text>();
    map->room_icon = gc::TemplateRef{"ui/minimap_icon", &world.assets().template_blueprint("ui/minimap_icon")};
    camera = world.create_object("Camera")->add_component<CameraController>();
    controller = world.create_object("RoomController")->add_component<RoomController>();
    controller->Minimap = map;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {0, -1}, {2, 0}, {1, 1}, {1, -1}}) {
      Room* r = world.create_object("room " + std::to_string(x) + "," + std::to_string(y))->add_component<Room>();
      r->X = x;
      r->Y = y;
      r->set_enabled(false);  // placed by hand here, not registered through a room scene
      controller->loadedRooms.push_back(r);
    }
    marker = world.create_object("marker")->add_component<cam_switch>();
    world.step_frame();
  }
  Room* room(int x, int y) {
    for (auto& r : controller->loadedRooms)
      if (r->X == x && r->Y == y) return r.get();
    return nullptr;
  }
  gc::Contact touching(Room* r) { return gc::Contact{nullptr, &r->game_object(), "Untagged", {}, {}}; }
  void enter(Room* r) {
    marker->on_trigger_begin(touching(r));
    marker->on_trigger_persist(touching(r));
  }
  bool active(int x, int y) { return room(x, y)->game_object().active_self(); }

  gc::World world;
  minimap* map = nullptr;
  gc::GameObject* counter = nullptr;
  CameraController* camera = nullptr;
  RoomController* controller = nullptr;
  cam_switch* marker = nullptr;
};

TEST_F(RoomEntryTest, WalkingIntoTheNextRoomAndBack) {
  enter(room(0, 0));
  EXPECT_EQ(platform_links::label_text(counter), "Rooms seen: 1/0");
  enter(room(1, 0));
  EXPECT_EQ(controller->currRoom.get(), room(1, 0));
  EXPECT_EQ(camera->currRoom.get(), room(1, 0));
  EXPECT_EQ(controller->playerX, 1);
  EXPECT_EQ(controller->playerY, 0);
  ASSERT_NE(map->game_object().find_child("1,0"), nullptr);
  EXPECT_EQ(map->game_object().find_child("1,0")->transform().position().x -
                map->game_object().find_child("0,0")->transform().position().x,
            map->space);
  EXPECT_EQ(platform_links::label_text(counter), "Rooms seen: 2/0");
  EXPECT_EQ(map->target_pos.x, map->start_pos.x - map->space);
  // The active window follows: the new room's neighbours on, the old room's other ones off.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {2, 0}, {1, 1}, {1, -1}})
    EXPECT_TRUE(active(x, y)) << x << "," << y;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 1}, {0, -1}}) EXPECT_FALSE(active(x, y)) << x << "," << y;

  // Back into the start room: no new icon, the counter stays, the highlight moves back.
  enter(room(0, 0));
  EXPECT_EQ(map->minimap_icons.size(), 2u);
  EXPECT_EQ(platform_links::label_text(counter), "Rooms seen: 2/0");
  EXPECT_EQ(camera->currRoom.get(), room(0, 0));
  EXPECT_EQ(map->target_pos.x, map->start_pos.x);
  EXPECT_TRUE(active(0, 1));
}

TEST_F(RoomEntryTest, ARoomFiresOncePerVisit) {
  Room* a = room(0, 0);
  Room* b = room(1, 0);
  // Standing on the door, inside both areas: each fires once, however long the marker stays.
  marker->on_trigger_begin(touching(a));
  marker->on_trigger_begin(touching(b));
  for (int step = 0; step < 20; ++step) {
    marker->on_trigger_persist(touching(a));
    marker->on_trigger_persist(touching(b));
  }
  EXPECT_EQ(controller->currRoom.get(), b);
  EXPECT_TRUE(a->toChange && b->toChange);
  // Stepping back out of b and in again fires it again only after a new begin.
  marker->on_trigger_persist(touching(a));
  EXPECT_EQ(controller->currRoom.get(), b);
  marker->on_trigger_begin(touching(a));
  marker->on_trigger_persist(touching(a));
  EXPECT_EQ(controller->currRoom.get(), a);
}

TEST_F(RoomEntryTest, ContactsWithoutARoomAreIgnored) {
  gc::GameObject* wall = world.create_object("wall");
  wall->set_tag("wall");
  marker->on_trigger_begin({nullptr, wall, "wall", {}, {}});
  marker->on_trigger_persist({nullptr, wall, "wall", {}, {}});
  marker->on_trigger_persist({nullptr, nullptr, "door", {}, {}});
  EXPECT_EQ(controller->currRoom.get(), nullptr);
  EXPECT_TRUE(map->minimap_icons.empty());
}

}  // namespace
