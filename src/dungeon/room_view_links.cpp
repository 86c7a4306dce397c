#include "dungeon/room_view_links.hpp"

// SEAM: the camera controller and the minimap are not in the game yet; these two calls are
// wired to them as soon as they are.
namespace room_view {

void set_camera_room(Room*) {}
void set_minimap_room_max() {}

}  // namespace room_view
