#pragma once
#include <cstdint>

#include "app/options.hpp"

namespace gc {
class World;
struct RecordingHeader;
}  // namespace gc

namespace app {

// Adds the engine systems to a world in their frame order (input, UI, physics, animation,
// audio, rendering) and sets up the services the options ask for.
// Returns false when something the options require cannot be set up (the reason is logged
// as an error): a window was asked for (no --headless) and no display can be opened.
// A replay (`replay` set) plays on a store in memory holding the settings the recorded run
// started with: it never reads or writes the player's settings file.
bool install_systems(gc::World& world, Options& options, const gc::RecordingHeader* replay = nullptr);

struct RunStart;

// After the last frame: writes what the options ask for at exit (the screenshot, the
// recording of the run that started as `start` says). Returns false when that fails (the
// reason is logged).
bool finish_run(gc::World& world, const Options& options, const RunStart& start);

}  // namespace app
