// The quad batch at the sizes a scene's trails reach: a few thousand footprints, dirt puffs
// moved every frame. BM_QuadBatchAdd stamps N quads into a fresh batch, BM_QuadBatchUpdate
// moves all N once (what the dirt handler does per frame), BM_QuadBatchDraw draws the batch
// headless through the engine's render pass (the rasterised path of the software renderer).
//
//   bench_quad_batch_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/quad_batch.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/presentation.hpp"

namespace {

// A fixed spread over the screen (24 x 13.5 units), the same for every benchmark.
std::vector<gc::Vec3> spots(int n) {
  std::vector<gc::Vec3> out;
  uint32_t s = 2024;
  auto next = [&s](float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
  };
  for (int i = 0; i < n; ++i) out.push_back({next(-12, 12), next(-6.75f, 6.75f), 0});
  return out;
}

void BM_QuadBatchAdd(benchmark::State& state) {
  const auto at = spots(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gc::World world;
    auto* batch = world.create_object("footprints")->add_component<gc::QuadBatch>();
    for (const gc::Vec3& p : at) batch->add_quad(p, 45, {0.5f, 0.5f, 0}, false, 0);
    benchmark::DoNotOptimize(batch->live_quads());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuadBatchAdd)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_QuadBatchUpdate(benchmark::State& state) {
  const auto at = spots(static_cast<int>(state.range(0)));
  gc::World world;
  auto* batch = world.create_object("dirt")->add_component<gc::QuadBatch>();
  for (const gc::Vec3& p : at) batch->add_quad(p, 0, {2.5f, 2.5f, 0}, false, 0);
  int frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % 8;
    for (size_t i = 0; i < at.size(); ++i)
      batch->update_quad(static_cast<int>(i), at[i] + gc::Vec3{0.01f * frame, 0, 0}, 0, {2.5f, 2.5f, 0}, false, frame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuadBatchUpdate)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_QuadBatchDraw(benchmark::State& state) {
  gc::World world;
  gc::PresentationOptions options;
  options.headless = true;
  gc::RenderSystem& renderer = gc::install_presentation(world, options);
  world.create_object("Camera")->add_component<gc::Camera>();
  auto* batch = world.create_object("footprints")->add_component<gc::QuadBatch>();
  batch->sprite = world.service<gc::SpriteLibrary>().get("fx/trails/footprint");
  batch->sorting_layer = "Floor";
  for (const gc::Vec3& p : spots(static_cast<int>(state.range(0)))) batch->add_quad(p, 45, {0.5f, 0.5f, 0}, false, 0);
  world.step_frame();  // textures made, everything started
  for (auto _ : state) renderer.render();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuadBatchDraw)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
