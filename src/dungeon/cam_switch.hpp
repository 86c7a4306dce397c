#pragma once
// The player's room marker (the object tagged "cam_switch"). Its trigger contacts with a
// room's area make that room the current one: once per visit, on the first physics step the
// marker stays inside, and again only after it has left and come back (the room's toChange
// latch). The area is the trigger collider on the room's own object.
#include "platform/core/engine.hpp"

class Room;

class cam_switch : public gc::Component {
 public:
  void on_trigger_begin(const gc::Contact& contact) override;
  void on_trigger_persist(const gc::Contact& contact) override;

 private:
  static Room* room_area(const gc::Contact& contact);
};
