#include "app/systems.hpp"

#include "app/replay.hpp"
#include "app/run_files.hpp"
#include "bot/auto_player.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/player_settings.hpp"
#include "platform/ui/presentation.hpp"

namespace app {
namespace {

// A replay's store: in memory, holding what the recorded run's store held at its start.
gc::SettingsStore& replay_settings(gc::World& world, const gc::RecordingHeader& replay) {
  auto store = std::make_shared<gc::SettingsStore>();
  for (const auto& [key, value] : replay.settings) {
    if (const int* n = std::get_if<int>(&value))
      store->set_int(key, *n);
    else if (const float* f = std::get_if<float>(&value))
      store->set_float(key, *f);
    else
      store->set_string(key, std::get<std::string>(value));
  }
  world.set_service(store);
  return *store;
}

}  // namespace

bool install_systems(gc::World& world, Options& options, const gc::RecordingHeader* replay) {
  // Each engine module adds its system here, in frame order:
  //   input (events, script replay), UI (clicks, joysticks), physics, animation, audio, render.
  world.log().set_verbose(options.verbose);
  // The settings first: the window opens where the player left it, and components read
  // their settings on creation.
  gc::SettingsStore& store = replay ? replay_settings(world, *replay) : gc::install_settings(world, options.data_dir);
  gc::load_player_options(world, store);
  gc::PlayerOptions& player_options = world.service<gc::PlayerOptions>();
  if (options.fullscreen || options.windowed) player_options.fullscreen = options.fullscreen;  // this start only
  // The display next: input must know whether there is a window. A window that was asked
  // for and cannot be had stops the run: an invisible game would run for ever unnoticed.
  gc::PresentationOptions presentation{options.headless, player_options.fullscreen && !options.headless,
                                       options.screenshot, options.touch};
  gc::Display& display = gc::open_display(world, presentation);
  if (!options.headless && display.headless()) {
    gc::log_error("gatecrawl: no display found (" + display.window_error() +
                  "); run with --headless to play without a window");
    return false;
  }
  // The input script is checked here, before the first frame; a bad line throws LoadError.
  // A controller SDL does not know yet can be taught with a mapping file beside the settings.
  const std::string mappings = store.persistent() ? (store.file().parent_path() / "gamecontrollerdb.txt").string() : "";
  gc::InputOptions input{options.input_script,    options.touch, options.headless,
                         !options.record.empty(), mappings,      !options.replay.empty()};
  gc::install_input(world, input).bindings() = gc::load_bindings(store);
  if (options.autoplay) bot::install(world);      // the built-in player feeds the input layer like a script
  gc::install_presentation(world, presentation);  // UI right after input; it draws in the render pass
  gc::install_physics(world);
  gc::install_animation(world);  // animators step themselves after the frame hooks
  gc::install_audio(world, options.headless);
  gc::apply_player_options(world);
  return true;
}

}  // namespace app

namespace app {

bool finish_run(gc::World& world, const Options& options, const RunStart& start) {
  if (gc::SettingsStore* store = world.find_service<gc::SettingsStore>()) gc::remember_window(world, *store);
  if (!options.screenshot.empty() && !gc::save_screenshot(world, options.screenshot)) return false;
  if (!options.record.empty()) {
    std::string why = write_text_file(options.record, recording_text(world, options, start));
    if (!why.empty()) {
      gc::log_error(options.record + ": cannot write the input record: " + why);
      return false;
    }
  }
  return true;
}

}  // namespace app
