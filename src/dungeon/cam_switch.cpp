/*
 * Turns trigger contacts into room entries: a begin clears the room's latch, and the next persist
 * enters the room and sets it.
 */
#include "dungeon/cam_switch.hpp"

#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"

GC_REGISTER_COMPONENT(cam_switch);

Room* cam_switch::room_area(const gc::Contact& contact) {
  gc::GameObject* other = contact.other.get();
  return other ? other->get_component<Room>() : nullptr;
}

void cam_switch::on_trigger_begin(const gc::Contact& contact) {
  if (Room* room = room_area(contact)) room->toChange = false;
}

void cam_switch::on_trigger_persist(const gc::Contact& contact) {
  Room* room = room_area(contact);
  RoomController* controller = RoomController::instance(world());
  // Without a controller the latch stays clear, so a later step tries again.
  if (!room || room->toChange || !controller) return;
  controller->OnPlayerEnterRoom(room);
  room->toChange = true;
}
