// The camera glide toward the current room and the minimap's icons, counter, tints and slide.
#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/minimap.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace {

TEST(CameraGlideTest, CoversAShareOfTheRemainingWayPerStep) {
  // Default speed 5 with a 0.02 s step: a tenth of the way, keeping the camera's z.
  gc::Vec3 next = CameraController::glide({0, 0, -10}, {18, 10, 0}, 0.02f, 5);
  // The factor is 0.02 x 5 = 0.1, so the camera covers 0.1 x 18 = 1.8 in x and 0.1 x 10 = 1 in y.
  EXPECT_NEAR(next.x, 1.8f, 1e-5);
  EXPECT_NEAR(next.y, 1.0f, 1e-5);
  EXPECT_FLOAT_EQ(next.z, -10);
  // A factor above 1 is clamped: the camera lands on the centre, never beyond it.
  gc::Vec3 fast = CameraController::glide({0, 0, -10}, {18, 10, 0}, 0.02f, 500);
  // Here the factor would be 0.02 x 500 = 10. Clamped to 1 it gives exactly the target's x and y,
  // while z stays at the camera's -10 and not the target's 0.
  EXPECT_EQ(fast, (gc::Vec3{18, 10, -10}));
}

TEST(CameraGlideTest, FollowsTheCurrentRoomAndWaitsWithoutOne) {
  gc::World world;
  gc::GameObject* cam = world.create_object("Camera");
  cam->transform().set_position({0, 0, -10});
  auto* controller = cam->add_component<CameraController>();
  EXPECT_EQ(CameraController::instance(world), controller);
  // No room is assigned yet, so these frames must leave the camera exactly where it was put.
  world.run_frames(30);
  EXPECT_EQ(cam->transform().position(), (gc::Vec3{0, 0, -10}));

  Room* room = world.create_object("room")->add_component<Room>();
  // Cell 1 with a width of 18 puts the room's centre at x = 1 x 18 = 18, the same target as in the
  // glide test above.
  room->X = 1;
  room->Width = 18;
  room->Height = 10;
  controller->currRoom = room;
  world.step_frame(0.02f);  // one physics step
  EXPECT_NEAR(cam->transform().position().x, 1.8f, 1e-4);
  // Each 0.02 s step leaves nine tenths of the gap, so the camera closes in on 18 without a fixed
  // arrival step. About 93 steps bring the gap of 18 down to 0.001, the tolerance used below.
  world.run_frames(300);
  EXPECT_NEAR(cam->transform().position().x, 18, 1e-3);
  EXPECT_FLOAT_EQ(cam->transform().position().z, -10);
  world.destroy(cam);
  // The lookup is checked only after a frame has carried out the requested destruction.
  world.step_frame();
  EXPECT_EQ(CameraController::instance(world), nullptr);
}

TEST(CameraGlideTest, EachWorldSeesItsOwnController) {
  gc::World world;
  auto* mine = world.create_object("Camera")->add_component<CameraController>();
  {
    gc::World other;
    EXPECT_EQ(CameraController::instance(other), nullptr) << "another world has none";
    gc::GameObject* cam = other.create_object("Camera");
    auto* theirs = cam->add_component<CameraController>();
    EXPECT_EQ(CameraController::instance(other), theirs);
    EXPECT_EQ(CameraController::instance(), theirs) << "the running world is the newest one";
    EXPECT_EQ(CameraController::instance(world), mine);
    other.destroy(cam);
    other.step_frame();
    EXPECT_EQ(CameraController::instance(other), nullptr);
    EXPECT_EQ(CameraController::instance(world), mine) << "another world's camera leaving changes nothing";
  }
  // The inner world has gone out of scope, so the lookup without an argument falls back to the
  // older world that is still alive.
  EXPECT_EQ(CameraController::instance(), mine);
}

TEST(MinimapTextTest, IconNamesAndCounter) {
  EXPECT_EQ(minimap::icon_name(2, -1), "2,-1");
  EXPECT_EQ(minimap::icon_name(0, 0), "0,0");
  EXPECT_EQ(minimap::icon_name(-12, 30), "-12,30");
  EXPECT_EQ(minimap::counter_text(1, 0), "Rooms seen: 1/0");
  EXPECT_EQ(minimap::counter_text(3, 79), "Rooms seen: 3/79");
}

class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::GameObject* root = world.create_object("minimap");
    root->set_tag("minimap");
    // The start lies away from the origin, so an icon or slide target computed without the
    // minimap's own position would fail the checks.
    root->transform().set_position({100, 50, 0});
    label = world.create_object("rooms_label");
    label->add_component<gc::Text>();
    map = root->add_component<minimap>();
    map->rooms = label->get_component<gc::Text>();
    map->room_icon = gc::TemplateRef{"ui/minimap_icon", &world.assets().template_blueprint("ui/minimap_icon")};
    map->activated = {1, 1, 0, 1};
    map->deactivated = {0.3f, 0.3f, 0.3f, 1};
    world.step_frame();  // start: remembers its position
  }
  // Icons are children named by their cell, such as "2,-1"; the result is null when the cell has
  // no icon.
  gc::GameObject* icon(const std::string& name) { return map->game_object().find_child(name); }
  gc::World world;
  minimap* map = nullptr;
  gc::GameObject* label = nullptr;
};

TEST_F(MinimapTest, IconsStandAtFixedOffsetsAndCountOnce) {
  map->CreateRoomIcon(0, 0);
  EXPECT_EQ(platform_links::label_text(label), "Rooms seen: 1/0");
  map->CreateRoomIcon(2, -1);
  map->CreateRoomIcon(2, -1);  // already there: nothing changes
  // Three calls for two different cells count as two rooms.
  EXPECT_EQ(map->room_seen, 2);
  EXPECT_EQ(map->minimap_icons.size(), 2u);
  EXPECT_TRUE(map->DoesIconExist(2, -1));
  // The order of the coordinates matters: (-1, 2) is a different cell from (2, -1).
  EXPECT_FALSE(map->DoesIconExist(-1, 2));
  gc::GameObject* far = icon("2,-1");
  ASSERT_NE(far, nullptr);
  // A cell is 22 units wide and high on the minimap: 2 x 22 = 44 to the right and 22 down give
  // (144, 28).
  EXPECT_EQ(far->transform().position(), (gc::Vec3{100 + 44, 50 - 22, 0}));
  EXPECT_EQ(platform_links::label_text(label), "Rooms seen: 2/0");
}

TEST_F(MinimapTest, CurrentRoomTintsAndSlidesUntilWithinATolerance) {
  map->CreateRoomIcon(0, 0);
  map->CreateRoomIcon(1, 0);
  map->CurrentRoom(1, 0);
  EXPECT_EQ(platform_links::image_color(icon("1,0")), map->activated);
  EXPECT_EQ(platform_links::image_color(icon("0,0")), map->deactivated);
  EXPECT_TRUE(map->changing);
  // The minimap moves against the room's direction: cell 1 shifts it 22 units left, from 100 to
  // 78.
  EXPECT_EQ(map->target_pos, (gc::Vec3{100 - 22, 50, 0}));
  // Each frame covers 2 x frame time of the remaining way.
  world.step_frame(1.0f / 60);
  EXPECT_NEAR(map->transform().position().x, 100 - 22 * (2.0f / 60), 1e-4);
  // The frame limit turns a slide that never settles into a failed check below instead of an
  // endless loop.
  int frames = 0;
  while (map->changing && frames < 2000) world.step_frame(), ++frames;
  EXPECT_FALSE(map->changing);
  EXPECT_NEAR(map->transform().position().x, 78, 0.001f);
  EXPECT_NEAR(map->transform().position().y, 50, 0.001f);
  // The icons travel with the minimap: the current room sits where the origin was.
  EXPECT_NEAR(icon("1,0")->transform().position().x, 100, 0.001f);
  // Once stopped it no longer moves.
  gc::Vec3 rest = map->transform().position();
  world.run_frames(10);
  EXPECT_EQ(map->transform().position(), rest);
  // Back to the start room: highlight and slide move back.
  map->CurrentRoom(0, 0);
  EXPECT_EQ(platform_links::image_color(icon("0,0")), map->activated);
  EXPECT_EQ(platform_links::image_color(icon("1,0")), map->deactivated);
  // The target is measured from the remembered start, not from the present position near 78, so
  // repeated moves do not add up.
  EXPECT_EQ(map->target_pos, (gc::Vec3{100, 50, 0}));
}

}  // namespace

namespace {

TEST_F(MinimapTest, ANewLevelStartsWithAnEmptyMinimap) {
  map->CreateRoomIcon(0, 0);
  map->CreateRoomIcon(1, 0);
  map->SetRoomMax();
  map->CurrentRoom(1, 0);
  world.run_frames(30);
  // The slide has already moved the minimap by now, so the reset has to put it back at once and
  // also end the slide.
  map->StartLevel();
  EXPECT_TRUE(map->minimap_icons.empty());
  EXPECT_EQ(map->room_seen, 0);
  EXPECT_FALSE(map->changing);
  EXPECT_EQ(map->transform().position(), map->start_pos);
  EXPECT_EQ(platform_links::label_text(label), "Rooms seen: 0/0");
  world.step_frame();
  EXPECT_EQ(icon("0,0"), nullptr);
  map->CreateRoomIcon(0, 0);  // the old icon is gone, so the cell counts again
  EXPECT_EQ(map->room_seen, 1);
}

}  // namespace
