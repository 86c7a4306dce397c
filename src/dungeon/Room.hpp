#pragma once
// The root component of every room scene: its size, its grid cell (set when it registers),
// its doors, and the latches of the boss room's extra prune and of room entry.
#include <vector>

#include "dungeon/Door.hpp"
#include "platform/core/engine.hpp"

class Room : public gc::Component {
 public:
  int Width = 18;
  int Height = 10;
  int X = 0;
  int Y = 0;
  std::vector<gc::Ref<Door>> doors;
  gc::Ref<Door> leftDoor;
  gc::Ref<Door> rightDoor;
  gc::Ref<Door> topDoor;
  gc::Ref<Door> bottomDoor;
  bool updatedDoors = false;
  bool toChange = false;

  void on_start() override;
  void on_frame() override;

  // The registered neighbours at (X - 1, Y), (X + 1, Y), (X, Y + 1) and (X, Y - 1).
  Room* GetLeft() const;
  Room* GetRight() const;
  Room* GetTop() const;
  Room* GetBottom() const;
  gc::Vec3 GetRoomCentre() const;
  // Switches off every door with no registered room behind it; a door never comes back.
  void RemoveUnconnectedDoors();
  // The room-entry area (the trigger on the room's own object) starts off in the room
  // scene; the controller switches it on at the release.
  void SwitchOnEntryArea();

  static void reflect(gc::Fields<Room>& f);

 private:
  Room* neighbour(Door::DoorType side) const;
  void SwitchOnTriggers();
};
