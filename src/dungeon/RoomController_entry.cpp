// Entering a room: it becomes the current room of the controller and the camera, gets its
// minimap icon and highlight, and the active window of rooms moves with the player.
#include <cmath>

#include "common/tags.hpp"
#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/minimap.hpp"
#include "platform/physics/collider.hpp"

minimap* RoomController::CurrentMinimap() const { return Minimap ? Minimap.get() : world().find_component<minimap>(); }

void RoomController::StartView(Room* first) {
  if (CameraController* camera = CameraController::instance(world())) camera->currRoom = first;
  // A minimap kept from an earlier level starts over.
  if (minimap* map = CurrentMinimap()) map->StartLevel();
}

void RoomController::OnPlayerEnterRoom(Room* room) {
  if (!room) return;
  room->RemoveUnconnectedDoors();
  if (CameraController* camera = CameraController::instance(world())) camera->currRoom = room;
  currRoom = room;
  playerX = room->X;
  playerY = room->Y;
  if (minimap* map = CurrentMinimap()) {
    map->CreateRoomIcon(static_cast<float>(room->X), static_cast<float>(room->Y));
    map->CurrentRoom(static_cast<float>(room->X), static_cast<float>(room->Y));
  }
  TurnOnRooms();
}

namespace {

// Whether a marker of this radius at this point touches the room's entry area (the trigger
// box on the room's own object). Worked out from the shapes: the area was switched on in
// this frame, and the physics world learns of that only in its next step.
bool touches_entry_area(const Room& room, gc::Vec2 at, float radius) {
  auto* area = room.get_component<gc::BoxCollider>();
  if (!area || !area->enabled() || !area->is_trigger() || !room.game_object().active_in_hierarchy()) return false;
  const gc::Transform& t = room.transform();
  const gc::Vec3 centre = t.transform_point({area->offset().x, area->offset().y, 0});
  const gc::Vec3 scale = t.lossy_scale();
  const float half_w = area->size().x * std::fabs(scale.x) * 0.5f + radius;
  const float half_h = area->size().y * std::fabs(scale.y) * 0.5f + radius;
  return std::fabs(at.x - centre.x) <= half_w && std::fabs(at.y - centre.y) <= half_h;
}

}  // namespace

void RoomController::EnterRoomUnderMarker() {
  gc::GameObject* marker = world().find_with_tag(tags::cam_switch);
  if (!marker) return;
  auto* shape = marker->get_component<gc::CircleCollider>();
  const float radius = shape ? shape->radius() : 0.0f;
  const gc::Vec2 at =
      marker->transform().transform_point(shape ? gc::Vec3{shape->offset().x, shape->offset().y, 0} : gc::Vec3{}).xy();
  for (const gc::Ref<Room>& ref : loadedRooms) {
    Room* room = ref.get();
    if (!room || room->toChange || !touches_entry_area(*room, at, radius)) continue;
    OnPlayerEnterRoom(room);
    // Latched as a persisting contact leaves it; the contact's own begin in the next physics
    // step re-arms it, and the repeat entry changes nothing (the icon exists).
    room->toChange = true;
    return;
  }
}
