#pragma once
#include <cstdint>

#include "app/options.hpp"

namespace gc {
class World;
}

namespace app {

// Adds the engine systems to a world in their frame order (input, UI, physics, animation,
// audio, rendering) and sets up the services the options ask for.
// Returns false when something the options require cannot be set up (the reason is logged
// as an error): a window was asked for (no --headless) and no display can be opened.
bool install_systems(gc::World& world, Options& options);

// After the last frame: writes what the options ask for at exit (the screenshot, the
// recording of a run that started on `seed`). Returns false when that fails (the reason is
// logged).
bool finish_run(gc::World& world, const Options& options, uint64_t seed);

}  // namespace app
