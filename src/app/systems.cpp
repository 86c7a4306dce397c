#include "app/systems.hpp"

#include "platform/core/world.hpp"

namespace app {

bool install_systems(gc::World& world, Options& options) {
  // Each engine module adds its system here, in frame order:
  //   input (events, script replay), UI (clicks, joysticks), physics, animation, audio, render.
  (void)world;
  (void)options;
  return true;
}

}  // namespace app

namespace app {

bool finish_run(gc::World& world, const Options& options) {
  // The renderer writes options.screenshot here once it exists.
  (void)world;
  (void)options;
  return true;
}

}  // namespace app
