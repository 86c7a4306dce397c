#pragma once
// The mapping between world units and logical pixels of one camera: x to the right in both,
// world y up, screen y down, origin of the screen at its top-left corner.
#include "platform/core/math.hpp"

namespace gc {

class World;

struct View {
  Vec2 center;                    // world point at the middle of the screen
  float pixels_per_unit = 16;     // logical pixels per world unit
  int width = 384, height = 216;  // logical pixels

  Vec2 to_screen(Vec2 world) const {
    return {(world.x - center.x) * pixels_per_unit + width * 0.5f,
            height * 0.5f - (world.y - center.y) * pixels_per_unit};
  }
  Vec2 to_world(Vec2 screen) const {
    return {(screen.x - width * 0.5f) / pixels_per_unit + center.x,
            (height * 0.5f - screen.y) / pixels_per_unit + center.y};
  }
};

// The logical screen size of the running world (set when its display opens; 384 x 216
// until then, and with no world).
int screen_width();
int screen_height();
void set_screen_size(World& world, int width, int height);

}  // namespace gc
