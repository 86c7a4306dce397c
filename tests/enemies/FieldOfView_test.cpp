// The vision cone: placed at the origin with its start values, 51 rays on whole degrees (halves
// to the even degree) cut short by what its layers hold, the fan's arrays and bounds, the aim
// direction, and the three colours.
#include "enemies/FieldOfView.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace {

enum Layer { kDefault, kWall, kOther };

class FieldOfViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.set_layer_names({"Default", "Wall", "Other"});
    gc::install_physics(world);
    gc::GameObject* o = world.create_object("Cone");
    o->transform().set_position({3, -2, 0});
    cone = o->add_component<FieldOfView>();
    renderer = o->add_component<gc::MeshRenderer>();
    cone->layerMask = gc::LayerMask::layer(kWall);
    cone->fov = 90;
    cone->viewDistance = 10;
    cone->origin = {1, 1, 0};
    for (const char* m : {"cone_blue", "cone_orange", "cone_red"}) cone->mats.push_back(gc::load_material(m));
  }
  void frame() { world.step_frame(1.0f / 60.0f); }
  void box(int layer, gc::Vec2 at, gc::Vec2 size) {
    gc::GameObject* o = world.create_object("box");
    o->set_layer(layer);
    o->transform().set_position({at.x, at.y, 0});
    o->add_component<gc::BoxCollider>()->set_size(size);
  }
  // Vertex k + 1, the end of ray k, as seen from the apex.
  gc::Vec2 ray_end(int k) const { return cone->mesh->vertices[static_cast<size_t>(k) + 1].xy() - cone->origin.xy(); }

  gc::World world;
  FieldOfView* cone = nullptr;
  gc::MeshRenderer* renderer = nullptr;
};

TEST_F(FieldOfViewTest, StartPutsTheConeAtTheOriginWithItsOwnValuesAndTheMeshOnTheRenderer) {
  frame();
  EXPECT_EQ(cone->transform().position(), (gc::Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(cone->fov, 30);
  EXPECT_FLOAT_EQ(cone->viewDistance, 4.5f);
  EXPECT_EQ(cone->origin, (gc::Vec3{0, 0, 0}));
  ASSERT_TRUE(cone->mesh);
  EXPECT_EQ(renderer->shared_mesh(), cone->mesh);
}

TEST_F(FieldOfViewTest, EveryFrameCastsFiftyOneRaysOnWholeDegreesIntoAFanOfFiftySlices) {
  frame();
  cone->SetOrigin({-4, 2, 0});
  cone->startingAngle = 15.5f;  // ray k at 15.5 - 0.6 k degrees
  frame();
  const gc::Mesh& m = *cone->mesh;
  ASSERT_EQ(m.vertices.size(), 52u);
  EXPECT_EQ(m.vertices[0], cone->origin);
  ASSERT_EQ(m.uv.size(), 52u);
  for (gc::Vec2 uv : m.uv) EXPECT_EQ(uv, (gc::Vec2{0, 0}));
  ASSERT_EQ(m.triangles.size(), 150u);
  for (int k = 1; k <= 50; ++k) {
    size_t at = static_cast<size_t>(k - 1) * 3;
    EXPECT_EQ(m.triangles[at], 0);
    EXPECT_EQ(m.triangles[at + 1], k);
    EXPECT_EQ(m.triangles[at + 2], k + 1);
  }
  EXPECT_EQ(m.bounds.center, cone->origin);
  EXPECT_EQ(m.bounds.extents, (gc::Vec3{500, 500, 500}));

  struct Ray {
    int k;
    float degrees;  // rounded to a whole degree, halves to the even one
  };
  const Ray rays[] = {{0, 16}, {1, 15}, {5, 12}, {10, 10}, {15, 6}, {25, 0}, {50, -14}};
  for (Ray r : rays) {
    SCOPED_TRACE("ray " + std::to_string(r.k));
    gc::Vec2 end = ray_end(r.k);
    EXPECT_NEAR(end.length(), 4.5f, 1e-4f) << "nothing in the way";
    EXPECT_NEAR(gc::delta_angle(gc::angle_of(end), r.degrees), 0, 1e-3f);
  }
}

TEST_F(FieldOfViewTest, RaysStopAtTheFirstColliderOnTheConeLayersOnly) {
  frame();
  box(kWall, {2.1f, 0}, {0.2f, 0.6f});  // its face at x = 2, across the middle rays
  box(kOther, {1.1f, 0}, {0.2f, 10});   // in front of everything, on a layer the cone ignores
  cone->startingAngle = 15;             // rays from 15 down to -15 degrees
  frame();
  int cut = 0;
  for (int k = 0; k <= 50; ++k) {
    gc::Vec2 end = ray_end(k);
    float degrees = static_cast<float>(gc::round_half_even(15 - 0.6 * k));
    float to_wall = 2 / std::cos(degrees * gc::kDegToRad);
    bool meets_wall = std::abs(to_wall * std::sin(degrees * gc::kDegToRad)) <= 0.3f;
    SCOPED_TRACE("ray " + std::to_string(k));
    if (meets_wall) {
      ++cut;
      EXPECT_NEAR(end.x, 2, 1e-3f);
      EXPECT_NEAR(end.length(), to_wall, 1e-3f);
    } else {
      EXPECT_NEAR(end.length(), 4.5f, 1e-4f);
    }
  }
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, 51);
}

TEST_F(FieldOfViewTest, TheAimDirectionStartsTheFanHalfTheAngleToItsLeft) {
  struct Case {
    gc::Vec3 aim;
    float starting;
  };
  // fov 90 here: the first ray is 45 degrees counter-clockwise of the aim, angles in 0..360.
  const Case cases[] = {{{1, 0, 0}, 45},   {{0, 2, 0}, 135},  {{-1, 0, 0}, 225},
                        {{0, -1, 0}, 315}, {{1, -1, 0}, 360}, {{0, 0, 0}, 45}};
  for (Case c : cases) {
    cone->SetAimDirection(c.aim);
    EXPECT_NEAR(cone->startingAngle, c.starting, 1e-3f) << c.aim.x << ", " << c.aim.y;
  }
}

TEST_F(FieldOfViewTest, TheThreeColoursPutTheirMaterialOnTheRenderer) {
  ASSERT_TRUE(cone->mats[0] && cone->mats[1] && cone->mats[2]);
  cone->SetToOrange();
  EXPECT_EQ(renderer->material, cone->mats[1]);
  cone->SetToRed();
  EXPECT_EQ(renderer->material, cone->mats[2]);
  cone->SetToBlue();
  EXPECT_EQ(renderer->material, cone->mats[0]);
  // A cone without its colours keeps what it shows.
  cone->mats.resize(1);
  cone->SetToRed();
  EXPECT_EQ(renderer->material, cone->mats[0]);
}

}  // namespace
