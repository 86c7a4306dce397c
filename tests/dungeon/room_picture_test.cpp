// What a room looks like: the floor, walls and wall pieces of a room scene tile the screen
// edge to edge, with no line of background between neighbouring pieces.
#include "../platform/render/render_fixture.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"

namespace {

using gc::testing::Rgb;

class RoomPictureTest : public gc::testing::RenderFixture {};

TEST_F(RoomPictureTest, RoomScenesLeaveNoGapBetweenTheirPieces) {
  gc::install_physics(world);
  const Rgb background{255, 0, 255};
  for (const char* scene : {"roomStart", "roomEmpty", "roomEnd"}) {
    SCOPED_TRACE(scene);
    world.load_scene_now(scene);
    gc::GameObject* eye = world.create_object("Camera");
    eye->transform().set_position({0, 0, -10});
    auto* camera = eye->add_component<gc::Camera>();
    camera->size = 5.0625f;  // the game's camera: one room of 18 x 10 units fills the screen
    camera->background = {1, 0, 1, 1};
    world.step_frame();
    // 21.33 pixels per unit: the room's 10 units leave about a pixel of background above and
    // below; everything between is covered.
    int gaps = 0;
    for (int y = 2; y < 214; ++y)
      for (int x = 0; x < 384; ++x) gaps += pixel(x, y) == background;
    EXPECT_EQ(gaps, 0);
    world.destroy(eye);
  }
}

}  // namespace
