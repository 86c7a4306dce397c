// Walking the avatar through a streamed level: a row of rooms (0, 0), (1, 0), (2, 0) with
// (1, 1) and (0, 1) beside them. The real room scenes, avatar, camera and minimap take part;
// only the layout is fixed instead of drawn.
#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/RoomInfo.hpp"
#include "dungeon/minimap.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "player/player.hpp"

namespace {

// Queues a fixed list of rooms instead of a drawn layout.
class TestLayout : public gc::Component {
 public:
  std::vector<RoomInfo> rooms;
  void on_start() override {
    for (const RoomInfo& r : rooms) RoomController::instance(world())->LoadRoom(r.name, r.X, r.Y);
  }
  static void reflect(gc::Fields<TestLayout>& f) { GC_FIELD(f, rooms); }
};
GC_REGISTER_COMPONENT_AS(TestLayout, "TestLayout");

class RoomWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/dungeon/fixtures", gc::AssetStore::default_root()});
    input = &gc::install_input(world, {});
    gc::install_animation(world);
    gc::install_physics(world);
    world.load_scene_now("test_corridor_level");
    avatar = world.find_component<player>();
    controller = RoomController::instance(world);
    map = world.find_component<minimap>();
    camera = CameraController::instance(world);
    ASSERT_TRUE(avatar && controller && map && camera);
    for (int i = 0; i < 1200 && !avatar->enabled(); ++i) world.step_frame();
    ASSERT_TRUE(avatar->enabled()) << "the level was never released";
    world.run_frames(5);  // room entry starts with the release: the marker meets the start room's area
  }
  // Holds a key until the avatar's current room is (x, y), then lets go.
  bool walk_into(gc::Key key, int x, int y, int further_frames = 20) {
    input->press_key(key);
    bool arrived = false;
    for (int i = 0; i < 900 && !arrived; ++i) {
      world.step_frame();
      Room* r = controller->currRoom.get();
      arrived = r && r->X == x && r->Y == y;
    }
    // A little further in, so the marker is well inside the new room's area.
    world.run_frames(further_frames);
    input->release_key(key);
    return arrived;
  }
  bool room_active(int x, int y) {
    Room* r = controller->FindRoom(x, y);
    return r && r->game_object().active_self();
  }
  gc::GameObject* icon(const std::string& name) { return map->game_object().find_child(name); }
  std::string counter() { return map->rooms ? map->rooms->text : ""; }

  gc::World world;
  gc::Input* input = nullptr;
  player* avatar = nullptr;
  RoomController* controller = nullptr;
  minimap* map = nullptr;
  CameraController* camera = nullptr;
};

TEST_F(RoomWalkTest, ThroughTwoDoorsAndBack) {
  ASSERT_EQ(controller->loadedRooms.size(), 5u);
  // Already inside the start room when the level starts: it counts as entered.
  EXPECT_EQ(controller->currRoom.get(), controller->FindRoom(0, 0));
  EXPECT_EQ(counter(), "Rooms seen: 1/5");
  EXPECT_TRUE(room_active(1, 0));
  EXPECT_TRUE(room_active(0, 1));
  EXPECT_FALSE(room_active(1, 1));
  EXPECT_FALSE(room_active(2, 0));

  ASSERT_TRUE(walk_into(gc::Key::D, 1, 0));
  EXPECT_EQ(camera->currRoom.get(), controller->FindRoom(1, 0));
  EXPECT_EQ(controller->playerX, 1);
  ASSERT_NE(icon("1,0"), nullptr);
  EXPECT_FLOAT_EQ(icon("1,0")->transform().position().x - icon("0,0")->transform().position().x, map->space);
  EXPECT_EQ(counter(), "Rooms seen: 2/5");
  EXPECT_EQ(map->target_pos.x, map->start_pos.x - map->space);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}})
    EXPECT_TRUE(room_active(x, y)) << x << "," << y;
  EXPECT_FALSE(room_active(0, 1));
  world.run_frames(300);
  EXPECT_NEAR(camera->transform().position().x, 18, 0.01f);
  EXPECT_NEAR(camera->transform().position().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);

  ASSERT_TRUE(walk_into(gc::Key::D, 2, 0));
  EXPECT_EQ(counter(), "Rooms seen: 3/5");
  EXPECT_FALSE(room_active(0, 0));

  ASSERT_TRUE(walk_into(gc::Key::A, 1, 0));
  ASSERT_TRUE(walk_into(gc::Key::A, 0, 0));
  EXPECT_EQ(counter(), "Rooms seen: 3/5");
  EXPECT_EQ(map->minimap_icons.size(), 3u);
  EXPECT_EQ(platform_links::image_color(icon("0,0")), map->activated);
  EXPECT_EQ(platform_links::image_color(icon("2,0")), map->deactivated);
  world.run_frames(400);
  EXPECT_NEAR(camera->transform().position().x, 0, 0.01f);
  EXPECT_FALSE(map->changing);
  EXPECT_NEAR(map->transform().position().x, map->start_pos.x, 0.001f);
  EXPECT_TRUE(room_active(0, 1));
  EXPECT_FALSE(room_active(2, 0));
}

TEST_F(RoomWalkTest, LingeringOnADoorFiresOncePerEntry) {
  // Stop just inside (1, 0), next to the door. An entry points the camera at the room, so
  // clearing the camera's room shows whether the room fires again.
  ASSERT_TRUE(walk_into(gc::Key::D, 1, 0, 0));
  Room* entered = controller->FindRoom(1, 0);
  camera->currRoom = nullptr;
  world.run_frames(120);
  EXPECT_EQ(camera->currRoom.get(), nullptr) << "standing in the room fired it again";
  EXPECT_EQ(counter(), "Rooms seen: 2/5");
  // Back into the doorway, between the two areas: nothing fires there.
  input->press_key(gc::Key::A);
  world.run_frames(8);
  input->release_key(gc::Key::A);
  world.run_frames(30);
  EXPECT_EQ(camera->currRoom.get(), nullptr);
  EXPECT_EQ(controller->currRoom.get(), entered);
  // In again: a new entry of the same room, without a new count.
  input->press_key(gc::Key::D);
  world.run_frames(12);
  input->release_key(gc::Key::D);
  EXPECT_EQ(camera->currRoom.get(), entered);
  EXPECT_EQ(counter(), "Rooms seen: 2/5");
  EXPECT_EQ(map->minimap_icons.size(), 2u);
}

}  // namespace
