#include "app/run.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/asset_check.hpp"
#include "app/command_line.hpp"
#include "app/controls_help.hpp"
#include "app/frame_clock.hpp"
#include "app/replay.hpp"
#include "app/run_files.hpp"
#include "app/stop_signals.hpp"
#include "app/systems.hpp"
#include "flow/loading_anim.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/store/settings_store.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = FrameClock::kHeadlessFrame;

bool write_dump(const gc::World& world, const std::string& path) {
  std::string why = write_text_file(path, world.dump().dump(1) + "\n");
  if (!why.empty()) gc::log_error(path + ": cannot write the dump: " + why);
  return why.empty();
}

// A recording gives every frame's length, and so does a script that carries frame times.
bool script_sets_frame_times(const Options& options, const gc::InputScript* script) {
  return script && (!options.replay.empty() || script->has_frame_times());
}

// While the loading curtain covers the screen, a level builds room by room, one room a
// frame, and the rooms' timed calls draw from the run's random numbers between those loads:
// with frames of a window's varying length the draws would fall between other loads, and the
// same seed would dress the rooms differently. Behind the curtain nothing moves on screen, so
// its frames are a fixed 1/60 s everywhere, and a seed builds the same dungeon in a window as
// headless.
bool curtain_closed(gc::World& world) {
  loading_anim* curtain = world.find_component<loading_anim>();
  return curtain && !curtain->CanPause();
}

// The length of the coming frame: the script's (a replay in a window plays at the recorded
// pace, not at the screen's), a headless frame's fixed 1/60 s, or what the window's last
// frame took (FrameClock), except behind the curtain.
float frame_length(gc::World& world, const Options& options, const gc::InputScript* script, FrameClock& window,
                   std::chrono::steady_clock::time_point& last) {
  if (script_sets_frame_times(options, script))
    return script->frame_time(world.time().frame_count).value_or(kHeadlessFrame);
  if (options.headless) return kHeadlessFrame;
  using clock = std::chrono::steady_clock;
  auto now = clock::now();
  if (curtain_closed(world)) {
    // At the pace of a headless frame too, so the curtain's own animation keeps its speed.
    auto due = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(kHeadlessFrame));
    if (now < due) std::this_thread::sleep_until(due);
    last = std::max(now, due);
    return window.fixed();
  }
  float real = std::chrono::duration<float>(now - last).count();
  last = now;
  return window.next(real);
}

// Steps frames until the frame limit, a quit request or a stop signal; returns the signal
// that ended the run, or 0.
int main_loop(gc::World& world, const Options& options, StopSignals& stop) {
  using clock = std::chrono::steady_clock;
  gc::Input* in = world.system<gc::Input>();
  const gc::InputScript* script = in ? in->script() : nullptr;
  auto last = clock::now();
  FrameClock window;
  // A headless run without a frame limit (it ends on a signal) keeps real time instead of
  // spinning a core at full speed; a replay in a window keeps the recorded frame times.
  bool pace = options.headless && options.frames < 0;
  bool pace_by_length = !options.headless && !options.replay.empty();
  // The script's own frame times are recorded as it applies them.
  bool record_lengths = in && !script_sets_frame_times(options, script);
  auto next_frame_at = clock::now();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (pace) {
      next_frame_at += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next_frame_at);
    }
    float dt = frame_length(world, options, script, window, last);
    if (pace_by_length) {
      next_frame_at += std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(dt));
      std::this_thread::sleep_until(next_frame_at);
    }
    if (record_lengths) in->record_frame_time(world.time().frame_count, dt);
    world.step_frame(dt);
    if (world.quit_requested()) break;
    if (int signal_number = stop.take()) return signal_number;
  }
  return 0;
}

// The seed a run starts on without --seed: from the clock, and short like a run's seed, so
// that the first run, which plays on it, shows one a player can type back.
uint64_t fresh_seed() {
  auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return ticks % gc::RandomSource::kRunSeeds;
}

#ifdef __EMSCRIPTEN__
// In a browser the page owns the loop: it calls back once per animation frame, and run()
// has returned long before. The world lives here meanwhile.
struct WebRun {
  std::unique_ptr<gc::World> world;
  Options options;
  RunStart start;
  FrameClock clock;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  bool first = true;
  bool player_on = false;
  std::string probe;        // the text gatecrawl_probe last handed to the page
  double step_seconds = 0;  // time spent stepping frames, and how many, for the frame time
  int steps = 0;
};

const gc::Component* component_named(const gc::GameObject* o, const std::string& type) {
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (c->type().name == type) return c.get();
  return nullptr;
}

// The page's console says when the player is let loose (the level's release, or the hub's
// start), so a browser test can wait for it.
void report_player(WebRun& web) {
  const gc::Component* player = component_named(web.world->find_with_tag("Player"), "player");
  const bool on = player && player->active_and_enabled();
  if (on != web.player_on) {
    const gc::json state = web.world->dump();
    std::printf("gatecrawl: player %s in %s\n", on ? "released" : "held", state["scenes"].dump().c_str());
    std::fflush(stdout);
  }
  web.player_on = on;
}

void stop_web_run(WebRun* web) {
  emscripten_cancel_main_loop();
  delete web;
}

void web_frame(void* arg) {
  auto* web = static_cast<WebRun*>(arg);
  auto now = std::chrono::steady_clock::now();
  const float real = std::chrono::duration<float>(now - web->last).count();
  // Behind the loading curtain a frame is a fixed 1/60 s, as in a window (curtain_closed);
  // the browser paces its frames itself, so nothing here waits.
  const float dt = web->first || curtain_closed(*web->world) ? web->clock.fixed() : web->clock.next(real);
  web->first = false;
  web->last = now;
  try {
    web->world->step_frame(dt);
    web->step_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
    ++web->steps;
  } catch (const gc::LoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    stop_web_run(web);
    return;
  }
  report_player(*web);
  if (web->world->quit_requested()) {
    finish_run(*web->world, web->options, web->start);
    stop_web_run(web);
  }
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// A look into the running game for the page and its tests: the frame, the scenes, and the
// avatar's position and whether it is free to move.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gatecrawl_probe(void* arg) {
  auto* web = static_cast<WebRun*>(arg);
  gc::json out;
  out["frame"] = web->world->time().frame_count;
  out["scenes"] = web->world->dump()["scenes"];
  out["step_ms"] = web->steps ? 1000.0 * web->step_seconds / web->steps : 0.0;
  const gc::GameObject* avatar = web->world->find_with_tag("Player");
  if (avatar) {
    const gc::Vec3 p = avatar->transform().position();
    out["player"] = {{"x", p.x}, {"y", p.y}, {"released", web->player_on}};
  }
  web->probe = out.dump();
  return web->probe.c_str();
}

// The settings store as the page sees it, for the test that a value survives a reload.
// Writes go through the store, so they reach IndexedDB as the game's own writes do.
extern "C" EMSCRIPTEN_KEEPALIVE int gatecrawl_stored_int(void* arg, const char* key, int def) {
  const gc::SettingsStore* store = static_cast<WebRun*>(arg)->world->find_service<gc::SettingsStore>();
  return store ? store->get_int(key, def) : def;
}
extern "C" EMSCRIPTEN_KEEPALIVE int gatecrawl_store_int(void* arg, const char* key, int value) {
  gc::SettingsStore* store = static_cast<WebRun*>(arg)->world->find_service<gc::SettingsStore>();
  if (!store) return 0;
  store->set_int(key, value);
  return store->persistent() ? 1 : 0;
}
#endif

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
  std::shared_ptr<const gc::InputScript> recording;
  if (!options.replay.empty()) {
    try {
      recording = load_recording(options);  // sets the seed, scene, controls and frames
    } catch (const gc::LoadError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
  }
  StopSignals stop;  // before the world starts any thread
  const uint64_t seed = options.seed ? *options.seed : fresh_seed();
  auto owned_world = std::make_unique<gc::World>();
  gc::World& world = *owned_world;
  gc::random::seed(seed);  // the world owns the generator
  RunStart start;
  // The first run plays on the same seed, so the seed it shows starts the same dungeon again.
  world.service<gc::RandomSource>().set_next_run_seed(seed);
  try {
    if (!install_systems(world, options, recording ? &recording->header() : nullptr)) return 1;
    if (recording) world.system<gc::Input>()->set_script(recording);
    start = run_start(world, options, seed);
    const std::string first_scene = options.scene.empty() ? kFirstScene : options.scene;
    check_assets(world, first_scene);  // a broken level stops the game now, not when the player gets there
    world.load_scene_now(first_scene);
  } catch (const gc::LoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // Frames come from the browser from now on; 0 = at its display's rate.
  auto* web = new WebRun;
  web->world = std::move(owned_world);
  web->options = options;
  web->start = start;
  EM_ASM(
      {
        var run = $0;
        Module.gatecrawlProbe = function() { return JSON.parse(UTF8ToString(Module._gatecrawl_probe(run))); };
        Module.gatecrawlStored = function(key, def) {
          return Module.ccall('gatecrawl_stored_int', 'number', [ 'number', 'string', 'number' ], [ run, key, def ]);
        };
        Module.gatecrawlStore = function(key, value) {
          return Module.ccall('gatecrawl_store_int', 'number', [ 'number', 'string', 'number' ], [ run, key, value ]);
        };
      },
      web);
  emscripten_set_main_loop_arg(web_frame, web, 0, 0);
  return 0;
#endif
  int stopped_by = 0;
  try {
    stopped_by = main_loop(world, options, stop);
  } catch (const gc::LoadError& e) {
    // A script or asset that fails mid-run names itself; nothing stored is lost.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  bool ok = finish_run(world, options, start);
  if (!options.dump.empty()) ok = write_dump(world, options.dump) && ok;
  if (stopped_by) return exit_code_for_signal(stopped_by);
  return ok ? 0 : 1;
}

}  // namespace app
