#include "dungeon/room_view_links.hpp"

#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/minimap.hpp"
#include "platform/core/world.hpp"

namespace room_view {

void set_camera_room(Room* room) {
  if (CameraController::instance) CameraController::instance->currRoom = room;
  // The first room of a level: a minimap kept from an earlier level starts over.
  if (minimap* map = gc::world().find_component<minimap>()) map->StartLevel();
}

void set_minimap_room_max() {
  if (minimap* map = gc::world().find_component<minimap>()) map->SetRoomMax();
}

}  // namespace room_view
