// World renderers drawn headless onto a plain background: transforms, flips, sorting, the
// camera mapping and shakes, meshes, quad batches and particles.
#include <functional>

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fan_mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/quad_batch.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace gc::testing {
namespace {

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kBlack = 0x000000;

class WorldRenderingTest : public RenderFixture {
 protected:
  WorldRenderingTest() {
    // A 4 x 2 sprite at 1 px per unit: left half red, right half green, bottom-right blue.
    SpriteSheet s;
    s.name = "test/marker";
    s.frame_width = 4;
    s.frame_height = 2;
    s.frame_count = 2;
    s.pixels_per_unit = 1;
    uint32_t r = 0xFFFF0000u, g = 0xFF00FF00u, b = 0xFF0000FFu;
    s.pixels = {r, r, g, g, /* frame 1 */ g, g, g, g, r, r, g, b, /* frame 1 */ g, g, g, g};
    world.service<SpriteLibrary>().add(s);
    GameObject* cam = world.create_object("Camera");
    camera = cam->add_component<Camera>();
    camera->size = 13.5f;  // 8 logical pixels per unit, centred on (0, 0)
    camera->background = {0, 0, 0, 1};
  }
  SpriteRenderer* marker(const std::string& name, Vec3 position, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    GameObject* o = world.create_object(name);
    o->transform().set_position(position);
    o->transform().set_euler_angles(euler);
    o->transform().set_local_scale(scale);
    auto* r = o->add_component<SpriteRenderer>();
    r->sprite = world.service<SpriteLibrary>().get("test/marker");
    return r;
  }
  // The screen pixel of the world unit cell whose bottom-left corner is (x, y).
  Rgb at(int x, int y) const { return pixel(192 + 8 * x + 4, 108 - 8 * y - 4); }
  Camera* camera = nullptr;
};

// With the centre pivot a 4 x 2 sprite at the origin covers world x -2..2, y -1..1; the top
// row of the art (red, red, green, green) is world y 0..1.
TEST_F(WorldRenderingTest, TransformsProjectOntoTheScreen) {
  struct Case {
    const char* what;
    Vec3 euler, scale;
    bool flip_x, flip_y;
    int x, y;  // world pixel to read (left-bottom corner of the unit cell)
    uint32_t expected;
  };
  const Case cases[] = {
      {"plain: top-left red", {}, {1, 1, 1}, false, false, -2, 0, kRed},
      {"plain: bottom-right blue", {}, {1, 1, 1}, false, false, 1, -1, kBlue},
      {"flip_x mirrors", {}, {1, 1, 1}, true, false, -2, -1, kBlue},
      {"flip_y mirrors", {}, {1, 1, 1}, false, true, 1, 0, kBlue},
      {"half turn about y mirrors", {0, 180, 0}, {1, 1, 1}, false, false, -2, -1, kBlue},
      {"half turn about x mirrors vertically", {180, 0, 0}, {1, 1, 1}, false, false, 1, 0, kBlue},
      {"half turn about z turns", {0, 0, 180}, {1, 1, 1}, false, false, -2, 0, kBlue},
      {"quarter turn about z", {0, 0, 90}, {1, 1, 1}, false, false, 0, 1, kBlue},
      {"quarter turn about z, mirrored by y", {0, 180, 90}, {1, 1, 1}, false, false, -1, 1, kBlue},
      {"tilted about x keeps its top row", {60, 0, 0}, {1, 2, 1}, false, false, -2, 0, kRed},
      {"scale doubles", {}, {2, 2, 1}, false, false, 3, -2, kBlue},
      {"negative scale mirrors", {}, {-1, 1, 1}, false, false, -2, -1, kBlue},
  };
  for (const Case& c : cases) {
    World::current();
    SpriteRenderer* r = marker("m", {0, 0, 0}, c.euler, c.scale);
    r->flip_x = c.flip_x;
    r->flip_y = c.flip_y;
    world.step_frame();
    EXPECT_EQ(at(c.x, c.y), hex(c.expected)) << c.what;
    world.destroy(&r->game_object());
    world.step_frame();
  }
}

// A sprite keeps where it lies between frames; any change up its chain must move it.
TEST_F(WorldRenderingTest, ASpriteFollowsChangesAnywhereUpItsChain) {
  GameObject* holder = world.create_object("holder");
  SpriteRenderer* r = marker("m", {0, 0, 0});
  r->game_object().set_parent(holder, false);
  world.step_frame();
  ASSERT_EQ(at(1, -1), hex(kBlue));
  holder->transform().set_local_position({3, 2, 0});
  world.step_frame();
  EXPECT_EQ(at(4, 1), hex(kBlue)) << "moved with its parent";
  EXPECT_EQ(at(1, -1), hex(kBlack)) << "and left its old place";
  holder->transform().set_local_euler_angles({0, 0, 180});
  world.step_frame();
  EXPECT_EQ(at(1, 2), hex(kBlue)) << "turned with its parent";
  r->transform().set_local_scale({2, 2, 1});
  world.step_frame();
  EXPECT_EQ(at(-1, 3), hex(kBlue)) << "scaled on its own";
}

TEST_F(WorldRenderingTest, SortingLayerThenOrderThenCreationDecideOverlap) {
  SpriteRenderer* a = marker("a", {0, 0, 0});
  SpriteRenderer* b = marker("b", {0, 0, 0});
  b->sprite = b->sprite.with_frame(1);  // all green
  world.step_frame();
  EXPECT_EQ(at(-2, 0), hex(kGreen)) << "equal keys: the later one on top";
  a->sorting_order = 1;
  world.step_frame();
  EXPECT_EQ(at(-2, 0), hex(kRed));
  b->sorting_layer = "Effects";  // a later layer beats any order
  world.step_frame();
  EXPECT_EQ(at(-2, 0), hex(kGreen));
  b->set_enabled(false);
  world.step_frame();
  EXPECT_EQ(at(-2, 0), hex(kRed)) << "a disabled renderer draws nothing";
  a->color = {1, 1, 1, 0};
  world.step_frame();
  EXPECT_EQ(at(-2, 0), hex(kBlack)) << "alpha 0 draws nothing";
}

TEST_F(WorldRenderingTest, UnknownSpriteAndSortingLayerDrawNothingAndWarnOnce) {
  LogCapture log;
  SpriteRenderer* r = marker("m", {0, 0, 0});
  r->sprite = world.service<SpriteLibrary>().get("test/nothing");
  r->sorting_layer = "Nowhere";
  world.run_frames(3);
  EXPECT_EQ(at(-2, 0), hex(kBlack));
  EXPECT_EQ(log.count("Sprite: test/nothing not found"), 1);
  r->sprite = world.service<SpriteLibrary>().get("test/marker");
  world.run_frames(2);
  EXPECT_EQ(at(-2, 0), hex(kRed)) << "an unknown layer draws as Default";
  EXPECT_EQ(log.count("Sorting layer: Nowhere not found"), 1);
}

TEST_F(WorldRenderingTest, CameraMapsScreenAndWorldBothWays) {
  camera->size = 6.75f;  // 16 px per unit
  camera->transform().set_position({18, 10, -10});
  Vec2 w = camera->screen_to_world({192 + 32, 108 - 16});
  EXPECT_NEAR(w.x, 20, 1e-4);
  EXPECT_NEAR(w.y, 11, 1e-4);
  Vec2 s = camera->world_to_screen({18 - 1, 10 - 2});
  EXPECT_NEAR(s.x, 192 - 16, 1e-4);
  EXPECT_NEAR(s.y, 108 + 32, 1e-4);
  EXPECT_EQ(Camera::main_camera(), camera);
  EXPECT_NEAR(logical_to_world({0, 0}).x, 18 - 12, 1e-4);
  camera->main = false;
  EXPECT_EQ(Camera::main_camera(), nullptr);
}

// The main camera comes from a lookup the world keeps between changes, so every way of losing
// it must be noticed.
TEST_F(WorldRenderingTest, TheMainCameraIsReplacedWhenItStopsBeingOne) {
  GameObject* spare_object = world.create_object("Spare camera");
  Camera* spare = spare_object->add_component<Camera>();
  ASSERT_EQ(Camera::main_camera(), camera) << "the first one in object order";
  struct Case {
    const char* what;
    std::function<void()> lose, restore;
  };
  const Case cases[] = {
      {"not main", [&] { camera->main = false; }, [&] { camera->main = true; }},
      {"disabled", [&] { camera->set_enabled(false); }, [&] { camera->set_enabled(true); }},
      {"object inactive", [&] { camera->game_object().set_active(false); },
       [&] { camera->game_object().set_active(true); }},
  };
  for (const Case& c : cases) {
    c.lose();
    EXPECT_EQ(Camera::main_camera(), spare) << c.what;
    c.restore();
    spare->main = false;  // hand it back
    EXPECT_EQ(Camera::main_camera(), camera) << c.what;
    spare->main = true;
  }
  world.destroy(&camera->game_object());
  EXPECT_EQ(Camera::main_camera(), spare) << "one being destroyed is no longer the main camera";
  world.step_frame();
  EXPECT_EQ(Camera::main_camera(), spare);
}

TEST_F(WorldRenderingTest, AShakeFadesInAndOutThenEnds) {
  camera->shake_once(1, 4, 0.1f, 0.3f);
  float largest = 0;
  for (int i = 0; i < 20; ++i) {  // 0.33 s
    world.step_frame();
    largest = std::max(largest, camera->shake_offset().length());
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, 1 * camera->position_influence * 1.5f);
  world.run_frames(10);
  EXPECT_FALSE(camera->shaking());
  EXPECT_EQ(camera->shake_offset(), Vec2(0, 0));
}

// The player's shake strength scales every shake as it starts; at 0 the camera stays put
// through the whole shake (what an enemy's death or an explosion asks for).
TEST_F(WorldRenderingTest, TheShakeStrengthScalesEveryShakeAndZeroKeepsTheCameraStill) {
  const Vec2 rest = camera->view().center;
  for (float strength : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(strength);
    world.service<ShakeStrength>().value = strength;
    shake_camera(1, 4, 0.1f, 0.3f);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
      world.step_frame();
      largest = std::max(largest, camera->shake_offset().length());
      if (strength == 0) {
        EXPECT_EQ(camera->view().center, rest);
      }
    }
    if (strength == 0) {
      EXPECT_FALSE(camera->shaking());
      EXPECT_EQ(largest, 0.0f);
    } else {
      EXPECT_GT(largest, 0.0f);
      EXPECT_LE(largest, strength * camera->position_influence * 1.5f) << "as far as the strength lets it";
    }
    world.run_frames(5);
  }
}

TEST_F(WorldRenderingTest, MeshesDrawTheirTrianglesWithTheMaterialColour) {
  GameObject* o = world.create_object("cone");
  auto* r = o->add_component<MeshRenderer>();
  build_fan(r->mesh(), {0, 0}, 45 + 30, 60, 10, 50);  // a fan around 45 degrees
  EXPECT_EQ(r->mesh().vertices.size(), 52u);
  EXPECT_NEAR(r->mesh().bounds.max().x, 10 * std::cos(15 * kDegToRad), 1e-3);
  Material blue{"test_blue", {}, {0, 0, 1, 1}, false};
  r->set_material(world.service<MaterialLibrary>().add(blue));
  world.step_frame();
  EXPECT_EQ(at(4, 4), hex(kBlue));
  EXPECT_EQ(at(-3, 3), hex(kBlack)) << "outside the fan";
  r->set_material(world.service<MaterialLibrary>().load("WhiteFlash"));
  world.step_frame();
  EXPECT_EQ(at(4, 4), hex(0xffffff)) << "the material is swapped at run time";
  r->mesh().triangles.push_back(99);  // a broken mesh is skipped, not drawn out of range
  world.step_frame();
  EXPECT_EQ(at(4, 4), hex(kBlack));
}

TEST_F(WorldRenderingTest, QuadBatchAddsUpdatesAndDestroysQuads) {
  GameObject* o = world.create_object("batch");
  auto* batch = o->add_component<QuadBatch>();
  batch->sprite = world.service<SpriteLibrary>().get("test/marker");
  int first = batch->add_quad({-10, 0, 0}, 0, {4, 4, 0}, false, 1);  // frame 1: all green
  int second = batch->add_quad({10, 0, 0}, 0, {4, 4, 0}, false, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  world.step_frame();
  EXPECT_EQ(at(-10, 0), hex(kGreen));
  EXPECT_EQ(at(10, 0), hex(kGreen));
  batch->update_quad(first, {-18, 0, 0}, 0, {4, 4, 0}, false, 1);
  batch->destroy_quad(second);
  world.step_frame();
  EXPECT_EQ(at(-10, 0), hex(kBlack));
  EXPECT_EQ(at(-18, 0), hex(kGreen));
  EXPECT_EQ(at(10, 0), hex(kBlack));
  EXPECT_EQ(batch->live_quads(), 1);
  batch->material = world.service<MaterialLibrary>().load("WhiteFlash");  // drawn by SDL's triangles
  world.step_frame();
  EXPECT_EQ(at(-18, 0), hex(0xffffff));
  EXPECT_EQ(at(-10, 0), hex(kBlack));
  batch->material = {};
  batch->color = {1, 1, 1, 0.5f};  // see-through: half green over black
  world.step_frame();
  EXPECT_NEAR(at(-18, 0).g, 128, 2);
  // Capacity counts every quad ever added; past it, adds do nothing and return 0.
  for (int i = 2; i < QuadBatch::kMaxQuads; ++i) batch->add_quad({0, 0, 0}, 0, {0.1f, 0.1f, 0}, false, 0);
  EXPECT_EQ(batch->quads_added(), QuadBatch::kMaxQuads);
  EXPECT_EQ(batch->add_quad({0, 0, 0}, 0, {1, 1, 0}, false, 0), 0);
  EXPECT_EQ(batch->quads_added(), QuadBatch::kMaxQuads);
}

TEST_F(WorldRenderingTest, EmitterPlaysStopsAndReportsStopped) {
  GameObject* o = world.create_object("sparks");
  auto* e = o->add_component<ParticleEmitter>();
  e->burst = 5;
  e->rate = 60;
  e->duration = 0.5f;
  e->lifetime = {0.2f, 0.2f};
  EXPECT_TRUE(e->is_stopped());
  e->play();
  EXPECT_EQ(e->particle_count(), 5u);
  EXPECT_FALSE(e->is_stopped());
  world.run_frames(10);
  EXPECT_GT(e->particle_count(), 5u) << "the rate keeps emitting";
  world.run_frames(40);  // past the duration and every particle's life
  EXPECT_FALSE(e->is_emitting());
  EXPECT_TRUE(e->is_stopped());
  e->looping = true;
  e->play();
  world.run_frames(60);
  EXPECT_TRUE(e->is_emitting()) << "a looping emitter runs until stopped";
  e->stop();
  EXPECT_FALSE(e->is_stopped()) << "live particles fade out first";
  world.run_frames(20);
  EXPECT_TRUE(e->is_stopped());
  e->emit(3);
  EXPECT_EQ(e->particle_count(), 3u);
}

TEST_F(WorldRenderingTest, BloodAndCasingKitsSprayAlongTheirDirection) {
  GameObject* o = world.create_object("kits");
  auto* blood = o->add_component<BloodSplash>();
  auto* casings = o->add_component<ShellCasings>();
  blood->spawn_blood({10, 0, 0}, {0, 0, 0});  // struck from the origin: sprays toward +x
  casings->spawn_casing({0, 5, 0}, {0, 1, 0});
  EXPECT_EQ(blood->particle_count(), static_cast<size_t>(blood->drops));
  EXPECT_EQ(casings->particle_count(), 1u);
  world.run_frames(30);
  world.step_frame();
  // Drops landed beyond the hit point (screen x 272); none flew back toward the attacker.
  int red_right = 0, red_left = 0;
  for (int x = 0; x < 384; ++x)
    for (int y = 40; y < 176; ++y) {
      Rgb c = pixel(x, y);
      if (c.r > 60 && c.g < 60) {
        if (x > 274) ++red_right;
        if (x < 270) ++red_left;
      }
    }
  EXPECT_GT(red_right, 0);
  EXPECT_EQ(red_left, 0);
}

}  // namespace
}  // namespace gc::testing
