#include "app/run.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/asset_check.hpp"
#include "app/command_line.hpp"
#include "app/controls_help.hpp"
#include "app/run_files.hpp"
#include "app/stop_signals.hpp"
#include "app/systems.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a hitch never turns into a huge time step

bool write_dump(const gc::World& world, const std::string& path) {
  std::string why = write_text_file(path, world.dump().dump(1) + "\n");
  if (!why.empty()) gc::log_error(path + ": cannot write the dump: " + why);
  return why.empty();
}

// Steps frames until the frame limit, a quit request or a stop signal; returns the signal
// that ended the run, or 0.
int main_loop(gc::World& world, const Options& options, StopSignals& stop) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  // A headless run without a frame limit (it ends on a signal) keeps real time instead of
  // spinning a core at full speed.
  bool pace = options.headless && options.frames < 0;
  auto next_frame_at = clock::now();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (pace) {
      next_frame_at += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next_frame_at);
    }
    float dt = kHeadlessFrame;
    if (!options.headless) {
      auto now = clock::now();
      dt = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
      if (frame == 0) dt = kHeadlessFrame;
      last = now;
    }
    world.step_frame(dt);
    if (world.quit_requested()) break;
    if (int signal_number = stop.take()) return signal_number;
  }
  return 0;
}

}  // namespace

int run(const std::vector<std::string>& args) {
  ParseResult parsed = parse_command_line(args);
  if (parsed.exit_now) {
    const std::string controls = controls_help(args);
    std::printf("%s\n%s", parsed.message.c_str(), controls.empty() ? "" : (controls + "\n").c_str());
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "%s\n", parsed.message.c_str());
    return 2;
  }
  Options options = parsed.options;
  if (options.check_assets) return run_asset_check(options.scene.empty() ? kFirstScene : options.scene);
  if (std::string why = check_run_files(options); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
  StopSignals stop;  // before the world starts any thread
  uint64_t seed =
      options.seed ? *options.seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  gc::World world;
  gc::random::seed(seed);  // the world owns the generator
  try {
    if (!install_systems(world, options)) return 1;
    const std::string first_scene = options.scene.empty() ? kFirstScene : options.scene;
    check_assets(world, first_scene);  // a broken level stops the game now, not when the player gets there
    world.load_scene_now(first_scene);
  } catch (const gc::LoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  int stopped_by = 0;
  try {
    stopped_by = main_loop(world, options, stop);
  } catch (const gc::LoadError& e) {
    // A script or asset that fails mid-run names itself; nothing stored is lost.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  bool ok = finish_run(world, options);
  if (!options.dump.empty()) ok = write_dump(world, options.dump) && ok;
  if (stopped_by) return exit_code_for_signal(stopped_by);
  return ok ? 0 : 1;
}

}  // namespace app
