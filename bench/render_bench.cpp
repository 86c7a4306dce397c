// One busy frame drawn headless by the software renderer: 2000 sprites over 12 sorting
// orders, 10 vision cones of 52 vertices and a 15000-quad batch. BM_EngineFrame draws it
// through the engine's render system (sorting, transforms, canvases, present);
// BM_DirectGeometry draws the same picture straight with SDL_RenderGeometry from prepared
// vertex arrays, the floor the engine is measured against.
//
// The argument picks the content: 0 everything, 1 only the sprites, 2 only the cones, 3 only
// the quad batch, to see where a frame's time goes.
//
//   bench_render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fan_mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/quad_batch.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/presentation.hpp"

namespace {

constexpr int kSprites = 2000;
// Sprites take orders 0 to 11 in turn, so neighbours in the layout differ in order and a renderer
// has real sorting to do.
constexpr int kOrders = 12;
constexpr int kCones = 10;
constexpr int kConeRays = 50;  // 52 vertices: the apex and 51 on the arc
constexpr int kQuads = 15000;

// A fixed pseudo-random layout, the same for both benchmarks.
struct Layout {
  struct SpriteAt {
    gc::Vec2 position;
    int order;
    int frame;
  };
  std::vector<SpriteAt> sprites;
  std::vector<gc::Vec2> cones;
  std::vector<gc::Vec2> quads;
  // All positions come from one generator, in the order sprites, cones, quads. Changing a count or
  // adding a draw shifts everything generated after it, in both benchmarks alike.
  Layout() {
    uint32_t s = 12345;
    // The unsigned state wraps by design. Dropping the low 8 bits leaves 24, which a float holds
    // exactly, and dividing by 2^24 scales them to a fraction between lo and hi.
    auto next = [&s](float lo, float hi) {
      s = s * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
    };
    // The frame is cut down to an integer, and the bound of 3.99 instead of 4 keeps it within 0 to
    // 3 even if rounding reaches the bound.
    for (int i = 0; i < kSprites; ++i)
      sprites.push_back({{next(-12, 12), next(-6.75f, 6.75f)}, i % kOrders, static_cast<int>(next(0, 3.99f))});
    for (int i = 0; i < kCones; ++i) cones.push_back({next(-10, 10), next(-5, 5)});
    for (int i = 0; i < kQuads; ++i) quads.push_back({next(-12, 12), next(-6.75f, 6.75f)});
  }
};

// The values are the benchmark arguments, so they must stay in step with DenseRange(0, 3) below.
enum Part { kAll = 0, kSpritesOnly = 1, kConesOnly = 2, kBatchOnly = 3 };
// Part 0 lets every kind through: wanted(0, kConesOnly) is true, while wanted(2, kSpritesOnly) is
// false.
bool wanted(int part, Part p) { return part == kAll || part == p; }

struct Scene {
  std::unique_ptr<gc::World> world;
  gc::RenderSystem* renderer = nullptr;
  explicit Scene(int part) : world(std::make_unique<gc::World>()) {
    gc::PresentationOptions options;
    options.headless = true;
    renderer = &gc::install_presentation(*world, options);
    // The whole layout is generated whatever the part, so the cones stand in the same places for
    // argument 2 as for argument 0.
    Layout layout;
    world->create_object("Camera")->add_component<gc::Camera>();
    auto& sprites = world->service<gc::SpriteLibrary>();
    for (const auto& s : layout.sprites) {
      if (!wanted(part, kSpritesOnly)) break;
      gc::GameObject* o = world->create_object("sprite");
      o->transform().set_position({s.position, 0});
      auto* r = o->add_component<gc::SpriteRenderer>();
      r->sprite = sprites.get("player/walk").with_frame(s.frame);
      r->sorting_layer = "Characters";
      r->sorting_order = s.order;
    }
    const gc::Material* cone = world->service<gc::MaterialLibrary>().load("cone_red");
    for (gc::Vec2 at : layout.cones) {
      if (!wanted(part, kConesOnly)) break;
      gc::GameObject* o = world->create_object("cone");
      o->transform().set_position({at, 0});
      auto* m = o->add_component<gc::MeshRenderer>();
      // The fan is built around the local origin and placed by the object's transform. DirectFrame
      // passes the same numbers, and they must change together for the pictures to match.
      gc::build_fan(m->mesh(), {0, 0}, 120, 60, 4, kConeRays);
      m->set_material(cone);
      m->sorting_layer = "Effects";
    }
    // The batch object exists for every part; without its quads it simply stays empty.
    auto* batch = world->create_object("footprints")->add_component<gc::QuadBatch>();
    batch->sprite = sprites.get("fx/effects/footprint");
    batch->sorting_layer = "Floor";
    for (gc::Vec2 at : layout.quads)
      if (wanted(part, kBatchOnly)) batch->add_quad({at, 0}, 45, {0.5f, 0.5f, 0}, false, 0);
    world->step_frame();  // textures made, everything started
  }
};

// Building the scene stays outside the timed loop, and the loop only renders without stepping the
// world, so no update work is counted.
void BM_EngineFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.renderer->render();
  state.counters["drawn"] = static_cast<double>(scene.renderer->drawn_last_frame());
}
BENCHMARK(BM_EngineFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same picture, prepared once as vertex arrays in drawing order.
struct DirectFrame {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* sprite_texture;
  SDL_Texture* quad_texture;
  // Each sprite keeps its own four vertices and gets its own draw call, whereas the footprints
  // share one array and one call.
  std::vector<std::vector<SDL_Vertex>> sprite_quads;
  std::vector<std::vector<SDL_Vertex>> cones;
  std::vector<int> cone_indices;
  std::vector<SDL_Vertex> batch;
  std::vector<int> batch_indices;

  // The sheet is a single strip with its frames side by side, at 4 bytes a pixel, hence the row
  // pitch of width times 4.
  static SDL_Texture* upload(SDL_Renderer* r, const gc::SpriteSheet& sheet) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sheet.strip_width(),
                                       sheet.frame_height);
    SDL_UpdateTexture(t, nullptr, sheet.pixels.data(), sheet.strip_width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  // World to screen goes through a default gc::View, so the picture is right only while that view
  // suits the 384 x 216 surface made below.
  static SDL_Vertex vertex(gc::Vec2 world, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
    gc::View view;
    gc::Vec2 s = view.to_screen(world);
    return SDL_Vertex{{s.x, s.y}, c, {u, v}};
  }

  int part;
  explicit DirectFrame(int part_) : part(part_) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 384, 216, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    // Cones are drawn without a texture, and SDL then takes the blend mode from the renderer;
    // textured calls use the mode set in upload.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // the cones are see-through
    // The library is needed only during construction, because SDL_UpdateTexture copies the pixels
    // into the textures.
    gc::SpriteLibrary lib;
    lib.load({GATECRAWL_SOURCE_ASSETS});
    const gc::SpriteSheet& walk = *lib.find_sheet("player/walk");
    const gc::SpriteSheet& foot = *lib.find_sheet("fx/effects/footprint");
    sprite_texture = upload(renderer, walk);
    quad_texture = upload(renderer, foot);
    Layout layout;
    std::vector<Layout::SpriteAt> sorted = layout.sprites;
    // Drawing order is settled here, once and untimed. The stable sort keeps sprites of equal
    // order in layout order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& s : sorted) {
      // The cast avoids integer division. In a sheet of 4 frames, frame 2 would span u from 0.5 to
      // 0.75.
      float u0 = static_cast<float>(s.frame) / walk.frame_count,
            u1 = static_cast<float>(s.frame + 1) / walk.frame_count;
      gc::Vec2 p = s.position;
      sprite_quads.push_back({vertex(p + gc::Vec2{-0.5f, 0.5f}, u0, 0), vertex(p + gc::Vec2{0.5f, 0.5f}, u1, 0),
                              vertex(p + gc::Vec2{0.5f, -0.5f}, u1, 1), vertex(p + gc::Vec2{-0.5f, -0.5f}, u0, 1)});
    }
    gc::Mesh fan;
    gc::build_fan(fan, {0, 0}, 120, 60, 4, kConeRays);
    // Every cone has the same triangulation, so one index list serves them all and only the
    // vertices are shifted to each position.
    cone_indices = fan.triangles;
    for (gc::Vec2 at : layout.cones) {
      std::vector<SDL_Vertex> verts;
      // The texture coordinates are unused without a texture; the alpha of 112 out of 255 makes a
      // cone about 44% opaque.
      for (const gc::Vec3& v : fan.vertices) verts.push_back(vertex(at + v.xy(), 0, 0, {211, 80, 74, 112}));
      cones.push_back(verts);
    }
    for (gc::Vec2 at : layout.quads) {
      // Indices count from the start of the shared array, so each quad adds its own base: the
      // second quad starts at 4 and uses 4, 5, 6, 4, 6, 7.
      int base = static_cast<int>(batch.size());
      // Corners at a quarter unit give the same half-unit quad, turned by 45 degrees, that Scene
      // adds to its batch.
      gc::Vec2 c[4] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}};
      float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
      for (int i = 0; i < 4; ++i) batch.push_back(vertex(at + gc::rotate(c[i], 45), u[i], v[i]));
      for (int i : {0, 1, 2, 0, 2, 3}) batch_indices.push_back(base + i);
    }
  }
  // Destroying a renderer also frees its textures, so they go first; the surface goes last because
  // the renderer draws into it.
  ~DirectFrame() {
    SDL_DestroyTexture(sprite_texture);
    SDL_DestroyTexture(quad_texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Clearing matters for more than looks: the see-through cones would otherwise build up over
    // the previous frame.
    SDL_SetRenderDrawColor(renderer, 19, 16, 23, 255);
    SDL_RenderClear(renderer);
    // Later calls paint over earlier ones, so footprints come first, then sprites, then cones,
    // matching the Floor, Characters and Effects layers in Scene.
    if (wanted(part, kBatchOnly))
      SDL_RenderGeometry(renderer, quad_texture, batch.data(), static_cast<int>(batch.size()), batch_indices.data(),
                         static_cast<int>(batch_indices.size()));
    if (wanted(part, kSpritesOnly))
      for (const auto& q : sprite_quads) SDL_RenderGeometry(renderer, sprite_texture, q.data(), 4, kQuad, 6);
    if (wanted(part, kConesOnly))
      for (const auto& c : cones)
        SDL_RenderGeometry(renderer, nullptr, c.data(), static_cast<int>(c.size()), cone_indices.data(),
                           static_cast<int>(cone_indices.size()));
    // Presenting flushes any commands SDL still has queued, which keeps the rasterising inside the
    // timed iteration.
    SDL_RenderPresent(renderer);
  }
};

void BM_DirectGeometry(benchmark::State& state) {
  DirectFrame frame(static_cast<int>(state.range(0)));
  for (auto _ : state) frame.draw();
}
// The arguments match those of BM_EngineFrame, so results can be compared part by part.
BENCHMARK(BM_DirectGeometry)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
