// Entering a room: it becomes the current room of the controller and the camera, gets its
// minimap icon and highlight, and the active window of rooms moves with the player.
#include "dungeon/CameraController.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/minimap.hpp"

void RoomController::OnPlayerEnterRoom(Room* room) {
  if (!room) return;
  room->RemoveUnconnectedDoors();
  if (CameraController::instance) CameraController::instance->currRoom = room;
  currRoom = room;
  playerX = room->X;
  playerY = room->Y;
  minimap* map = Minimap ? Minimap.get() : world().find_component<minimap>();
  if (map) {
    map->CreateRoomIcon(static_cast<float>(room->X), static_cast<float>(room->Y));
    map->CurrentRoom(static_cast<float>(room->X), static_cast<float>(room->Y));
  }
  TurnOnRooms();
}
