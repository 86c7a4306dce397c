// What the dressing does to a room's picture: the start room and the Empty room of chapters 1,
// 4 and 7 each look clearly unlike the others and unlike the plain room, measured by the
// average colour of the screen. None of it collides, so it never stands in a walk's way.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/presentation.hpp"
#include "progression/SummaryUI.hpp"

namespace {

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The average colour of `scene` dressed for `chapter` (0: no run, the plain room), in a world
// of its own with the headless display, the room filling the screen as in the game.
Rgb average(const char* scene, int chapter) {
  gc::World world;
  gc::PresentationOptions options;
  options.headless = true;
  gc::RenderSystem& renderer = gc::install_presentation(world, options);
  renderer.set_keep_frames(true);
  gc::install_physics(world);
  if (chapter > 0) world.create_object("Summary")->add_component<SummaryUI>()->num = chapter;
  world.load_scene_additive(scene);
  gc::GameObject* eye = world.create_object("Camera");
  eye->transform().set_position({0, 0, -10});
  eye->add_component<gc::Camera>()->size = 5.0625f;
  world.run_frames(3);  // the room is built, dresses itself, and its decorations scatter
  const gc::GameObject* dressing = world.find_by_name("Dressing");
  EXPECT_TRUE(dressing);
  if (dressing) {
    EXPECT_TRUE(dressing->get_components_in_children<gc::Collider>(true).empty()) << scene;
  }
  const auto& rgb = renderer.display().captured();
  long sum[3] = {};
  for (size_t i = 0; i < rgb.size(); ++i) sum[i % 3] += rgb[i];
  const long n = static_cast<long>(rgb.size() / 3);
  return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
}

int difference(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(RoomDressingPicture, ChaptersOneFourAndSevenLookUnlikeEachOtherAndThePlainRoom) {
  for (const char* scene : {"roomStart", "roomEmpty"}) {
    SCOPED_TRACE(scene);
    std::vector<Rgb> looks;
    for (int chapter : {0, 1, 4, 7}) looks.push_back(average(scene, chapter));
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j)
        EXPECT_GT(difference(looks[i], looks[j]), 24) << looks[i] << " against " << looks[j];
  }
}

}  // namespace
