#pragma once
// The room controller's two calls into the camera and the minimap (room entry's side of the
// dungeon), kept in one place.
class Room;

namespace room_view {

// The camera aims at this room (CameraController.instance.currRoom).
void set_camera_room(Room* room);
// The minimap learns the level's room total (SetRoomMax on the minimap found by type).
void set_minimap_room_max();

}  // namespace room_view
