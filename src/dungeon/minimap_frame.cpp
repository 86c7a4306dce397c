/*
 * After each frame's updates it measures how far each icon lies from the minimap's starting place
 * on both axes and switches its image to match, so an icon sliding back in reappears.
 */
#include "dungeon/minimap_frame.hpp"

#include <cmath>

#include "dungeon/minimap.hpp"
#include "platform/ui/image.hpp"

GC_REGISTER_COMPONENT(minimap_frame);

void minimap_frame::on_after_frame() {
  auto* map = get_component<minimap>();
  if (!map || !map->started()) return;
  for (const auto& icon : map->minimap_icons) {
    if (!icon) continue;
    gc::Vec3 at = icon->transform().position();
    bool inside =
        std::fabs(at.x - map->start_pos.x) <= half_size.x && std::fabs(at.y - map->start_pos.y) <= half_size.y;
    if (auto* image = icon->get_component<gc::Image>()) image->set_enabled(inside);
  }
}
