// Level building costs: a whole chapter-7 level from the level scene's load to the release
// (frames, and CPU time without the fixed waits), and the CPU time of one room streamed in
// and registered.
//
//   bench_dungeon_bench [--benchmark_min_time=0.05]
#include <benchmark/benchmark.h>

#include <ctime>

#include "player/player.hpp"

#include "dungeon/RoomController.hpp"
#include "flow/SceneChanger.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/presentation.hpp"
#include "progression/progress_keys.hpp"

namespace {

double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

bool streaming(const RoomController& c) { return c.isLoadingRoom || !c.loadRoomQueue.empty(); }

bool released(const RoomController& c) { return c.spawnedBossRoom && c.load_count == 100 && !streaming(c); }

struct LevelRun {
  int frames = 0;
  int streaming_frames = 0;
  double streaming_cpu = 0;  // CPU seconds of the frames that load or register a room
  size_t rooms = 0;
  double frame_after_release = 0;  // CPU seconds of a frame once the player is free
};

// The tutorial done and `chapter`'s gate open in the world's store; the run starts at that gate.
void start_at_gate(gc::World& world, int chapter) {
  gc::SettingsStore& store = world.service<gc::SettingsStore>();
  store.set_int(progress::disc_key(0), 0);
  store.set_int(progress::disc_key(chapter - 1), chapter - 1);
  world.load_scene_now("LevelStart");
  world.find_component<SceneChanger>()->num = chapter - 1;
}

// A run started at `chapter`'s gate, run to the release.
LevelRun build_level(int chapter, uint64_t seed) {
  gc::World world;
  gc::random::seed(seed);
  gc::install_physics(world);
  gc::install_animation(world);
  start_at_gate(world, chapter);
  LevelRun run;
  bool done = false;
  while (!done && run.frames < 5000) {
    RoomController* before = RoomController::instance(world);
    bool busy = !before || streaming(*before);
    double start = cpu_seconds();
    world.step_frame();
    double spent = cpu_seconds() - start;
    ++run.frames;
    RoomController* c = RoomController::instance(world);
    // The 0.5 s and 2 s waits are idle frames: counted, not timed.
    if (busy || (c && streaming(*c))) {
      run.streaming_cpu += spent;
      ++run.streaming_frames;
    }
    // The release switches the player back on.
    done = c && released(*c) && c->p && c->p->enabled();
    if (c) run.rooms = c->loadedRooms.size();
  }
  // The level as it is played: only the start room and its neighbours active.
  const int kPlayFrames = 60;
  double start = cpu_seconds();
  world.run_frames(kPlayFrames);
  run.frame_after_release = (cpu_seconds() - start) / kPlayFrames;
  return run;
}

void BM_BuildChapter7Level(benchmark::State& state) {
  LevelRun last;
  uint64_t seed = 1;
  for (auto _ : state) {
    last = build_level(7, seed++);
    state.SetIterationTime(last.streaming_cpu);
  }
  state.counters["frames"] = last.frames;
  state.counters["streaming_frames"] = last.streaming_frames;
  state.counters["rooms"] = static_cast<double>(last.rooms);
  state.counters["play_frame_us"] = last.frame_after_release * 1e6;
}
BENCHMARK(BM_BuildChapter7Level)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A released level grown to `rooms` rooms: the start room of a walk and a row of its own.
// Drawn, it goes through the headless display and the whole interface of the first scene
// (HUD, minimap, the loading curtain over everything).
class RowLevel {
 public:
  explicit RowLevel(int rooms, bool draw = false) {
    gc::random::seed(3);
    gc::PresentationOptions presentation{true, false, "", false};
    if (draw) gc::open_display(world, presentation);
    if (draw) gc::install_presentation(world, presentation);
    gc::install_physics(world);
    gc::install_animation(world);
    start_at_gate(world, 1);
    // The gate's 2 s wait, then the level replaces the first scene and its generator queues the walk.
    for (int guard = 0;
         guard < 400 && !(RoomController::instance(world) && !RoomController::instance(world)->loadRoomQueue.empty());
         ++guard)
      world.step_frame();
    c = RoomController::instance(world);
    c->loadRoomQueue.clear();  // only the start room of the walk is kept
    world.run_frames(3);
    while (static_cast<int>(c->loadedRooms.size()) < rooms) add_room();
    world.run_frames(200);  // past the release
  }
  void add_room() {
    size_t before = c->loadedRooms.size();
    c->LoadRoom("Empty", next_x++, 50);
    for (int guard = 0; c->loadedRooms.size() == before && guard < 20; ++guard) world.step_frame();
  }
  void remove_last_room() {
    world.destroy(&c->loadedRooms.back()->game_object());
    c->loadedRooms.pop_back();
    world.step_frame();
  }

  gc::World world;
  RoomController* c = nullptr;
  int next_x = 100;
};

// One room request at a fresh cell of a level that already holds `range(0)` rooms, timed
// from the request to its registration: two frames, the request's and the one that builds
// and registers the room, each with everything else the level runs per frame.
void BM_StreamOneRoom(benchmark::State& state) {
  RowLevel level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double start = cpu_seconds();
    level.add_room();
    state.SetIterationTime(cpu_seconds() - start);
    state.PauseTiming();
    level.remove_last_room();  // back to the same size for the next request
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StreamOneRoom)->Arg(1)->Arg(20)->Arg(40)->Arg(78)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame of a level of `range(0)` rooms with nothing to stream: what every frame of the
// stream pays besides the room itself.
void BM_LevelFrame(benchmark::State& state) {
  RowLevel level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.world.step_frame();
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(20)->Arg(40)->Arg(78)->Unit(benchmark::kMicrosecond);

// The same frame drawn: world sprites, then every canvas of the interface.
void BM_LevelFrameDrawn(benchmark::State& state) {
  RowLevel level(static_cast<int>(state.range(0)), true);
  for (auto _ : state) level.world.step_frame();
  // What the interface pass walks and draws each frame, every canvas's widgets together.
  state.counters["widgets"] = static_cast<double>(gc::canvas_widgets(level.world).size());
}
BENCHMARK(BM_LevelFrameDrawn)->Arg(1)->Arg(78)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
