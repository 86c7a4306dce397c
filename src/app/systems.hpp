#pragma once
#include "app/options.hpp"

namespace gc { class World; }

namespace app {

// Adds the engine systems to a world in their frame order (input, UI, physics, animation,
// audio, rendering) and sets up the services the options ask for.
// Returns false when something the options require cannot be set up (the reason is logged).
bool install_systems(gc::World& world, const Options& options);

}  // namespace app
