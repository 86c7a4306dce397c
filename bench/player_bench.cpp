// Frame cost of play in a full level: the avatar (with its aim pivot, HUD and marker), the
// camera glide and the minimap, in a level of 79 rooms streamed in by the room controller,
// with the avatar walking between two rooms so that door crossings, room entries, the camera
// glide, the minimap slide and the active window all take part.
// Measured with and without drawing the frame (headless software rendering).
#include <benchmark/benchmark.h>

#include "dungeon/CameraController.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/minimap.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/presentation.hpp"
#include "player/player.hpp"

namespace {

constexpr int kRooms = 79;

// The cells of a compact level: a square spiral out from the start room.
std::vector<std::pair<int, int>> spiral(int count) {
  std::vector<std::pair<int, int>> cells{{0, 0}};
  int x = 0, y = 0, dx = 1, dy = 0, run = 1;
  while (static_cast<int>(cells.size()) < count) {
    for (int twice = 0; twice < 2 && static_cast<int>(cells.size()) < count; ++twice) {
      for (int i = 0; i < run && static_cast<int>(cells.size()) < count; ++i) {
        x += dx;
        y += dy;
        cells.push_back({x, y});
      }
      int t = dx;
      dx = -dy;
      dy = t;
    }
    ++run;
  }
  return cells;
}

struct Level {
  gc::World world;
  gc::Input* input = nullptr;
  player* avatar = nullptr;
  RoomController* controller = nullptr;

  explicit Level(bool draw) {
    gc::PresentationOptions presentation{true, false, "", false};
    if (draw) gc::open_display(world, presentation);
    input = &gc::install_input(world, {"", false, true});
    if (draw) gc::install_presentation(world, presentation);
    gc::install_animation(world);
    gc::install_physics(world);
    gc::GameObject* camera = world.create_object("MainCamera");
    camera->transform().set_position({0, 0, -10});
    // The game's own camera (assets/scenes/Boot.json): one 18 x 10 room per screen, so the
    // art is drawn at 4/3 of its pixel size, as the player sees it.
    camera->add_component<gc::Camera>()->size = 5.0625f;
    camera->add_component<CameraController>();
    world.instantiate("player", {0, 0, 0});
    world.instantiate("ui/minimap", {0, 0, 0});
    avatar = world.find_component<player>();
    controller = world.create_object("RoomController")->add_component<RoomController>();
    for (auto [x, y] : spiral(kRooms)) controller->LoadRoom(x == 0 && y == 0 ? "Start" : "Empty", x, y);
    // Stream every room in and wait for the release (boss room, curtain delays).
    for (int i = 0; i < 2000 && !avatar->enabled(); ++i) world.step_frame();
  }
};

void walk_frames(benchmark::State& state, bool draw) {
  Level level(draw);
  if (!level.avatar->enabled() || level.controller->loadedRooms.size() != kRooms) {
    state.SkipWithError("the level did not finish loading");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // Back and forth between the start room and (1, 0): a door crossing, room entry, camera
    // glide and minimap slide about every five seconds.
    if (frame % 300 == 0) {
      bool right = (frame / 300) % 2 == 0;
      level.input->release_key(right ? gc::Key::A : gc::Key::D);
      level.input->press_key(right ? gc::Key::D : gc::Key::A);
    }
    level.world.step_frame();
    ++frame;
  }
  state.counters["rooms"] = static_cast<double>(level.controller->loadedRooms.size());
  state.counters["rooms_seen"] = static_cast<double>(level.world.find_component<minimap>()->room_seen);
  state.counters["objects"] = static_cast<double>(level.world.objects().size());
}

void BM_PlayFrameInFullLevel(benchmark::State& state) { walk_frames(state, false); }
void BM_PlayFrameInFullLevelDrawn(benchmark::State& state) { walk_frames(state, true); }

BENCHMARK(BM_PlayFrameInFullLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameInFullLevelDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
