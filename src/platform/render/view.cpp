#include "platform/render/view.hpp"

#include "platform/core/world.hpp"
#include "platform/render/display.hpp"

namespace gc {
namespace {
// Kept on the world that opened the display, so a test with a screen of another size leaves
// the next world at the default.
struct ScreenSize {
  int width = kLogicalWidth, height = kLogicalHeight;
};
ScreenSize current_size() {
  World* world = World::current();
  const ScreenSize* size = world ? world->find_service<ScreenSize>() : nullptr;
  return size ? *size : ScreenSize{};
}
}  // namespace

int screen_width() { return current_size().width; }
int screen_height() { return current_size().height; }
void set_screen_size(World& world, int width, int height) { world.service<ScreenSize>() = {width, height}; }

}  // namespace gc
