// Engine core costs: instantiating a room-sized template, and a frame of many objects.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/engine.hpp"

namespace {

class BenchPiece : public gc::Component {
 public:
  int hp = 0;
  float speed = 0;
  std::string label;
  gc::Ref<gc::GameObject> next;
  int frames = 0;
  void on_frame() override { ++frames; }
  static void reflect(gc::Fields<BenchPiece>& f) {
    GC_FIELD(f, hp);
    GC_FIELD(f, speed);
    GC_FIELD(f, label);
    GC_FIELD(f, next);
  }
};
GC_REGISTER_COMPONENT(BenchPiece);

std::filesystem::path fixtures() {
  return std::filesystem::path(GATECRAWL_SOURCE_ASSETS).parent_path() / "bench" / "fixtures";
}

// One 40-object room template instantiated 1000 times (then destroyed in one frame).
void BM_Instantiate40ObjectTemplate1000Times(benchmark::State& state) {
  gc::World world;
  world.assets().set_roots({fixtures()});
  const gc::Blueprint& room = world.assets().template_blueprint("bench_room");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) world.instantiate(room, {float(i % 30) * 18, float(i / 30) * 10, 0});
    state.PauseTiming();
    for (gc::GameObject* o : std::vector<gc::GameObject*>(world.objects()))
      if (!o->parent()) world.destroy(o);
    world.step_frame();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate40ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

// A frame with 200 active objects running a frame hook each.
void BM_Frame200Objects(benchmark::State& state) {
  gc::World world;
  for (int i = 0; i < 200; ++i) world.create_object("o")->add_component<BenchPiece>();
  for (auto _ : state) world.step_frame();
}
BENCHMARK(BM_Frame200Objects)->Unit(benchmark::kMicrosecond);

// Lookups by tag and by type among 5,000 objects (every tenth tagged "enemy" and carrying a
// BenchPiece), asked again and again with nothing changing, as systems do every frame.
void BM_LookupsAmong5000Objects(benchmark::State& state) {
  gc::World world;
  for (int i = 0; i < 5000; ++i) {
    gc::GameObject* o = world.create_object("o");
    if (i % 10 == 0) {
      o->set_tag("enemy");
      o->add_component<BenchPiece>();
    }
  }
  size_t found = 0;
  for (auto _ : state) {
    found += world.find_all_with_tag("enemy").size();
    found += world.find_components<BenchPiece>().size();
    benchmark::DoNotOptimize(world.find_with_tag("enemy"));
    benchmark::DoNotOptimize(world.find_component<BenchPiece>());
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_LookupsAmong5000Objects)->Unit(benchmark::kMicrosecond);

// The same lookups when one object changes between them (the answer must be found again).
void BM_LookupsAmong5000ObjectsAfterAChange(benchmark::State& state) {
  gc::World world;
  gc::GameObject* flicker = nullptr;
  for (int i = 0; i < 5000; ++i) {
    gc::GameObject* o = world.create_object("o");
    if (i % 10 == 0) {
      o->set_tag("enemy");
      o->add_component<BenchPiece>();
    }
    flicker = o;
  }
  bool on = true;
  for (auto _ : state) {
    flicker->set_active(on = !on);
    benchmark::DoNotOptimize(world.find_all_with_tag("enemy").size() + world.find_components<BenchPiece>().size());
  }
}
BENCHMARK(BM_LookupsAmong5000ObjectsAfterAChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
