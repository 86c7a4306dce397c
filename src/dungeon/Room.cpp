#include "dungeon/Room.hpp"

#include "common/scenes.hpp"
#include "dungeon/RoomController.hpp"
#include "platform/physics/collider.hpp"

GC_REGISTER_COMPONENT(Room);

namespace {
constexpr double kMaxRoomSide = 1000;   // world units
constexpr double kMaxRoomCell = 10000;  // grid cells from the start room
}  // namespace

void Room::on_start() {
  RoomController* controller = RoomController::instance(world());
  if (!controller) {
    gc::log_debug("You pressed play in wrong scene!");
    return;
  }
  doors.clear();
  for (Door* door : game_object().get_components_in_children<Door>()) {
    doors.push_back(door);
    switch (door->doorType) {
      case Door::DoorType::left:
        leftDoor = door;
        break;
      case Door::DoorType::right:
        rightDoor = door;
        break;
      case Door::DoorType::top:
        topDoor = door;
        break;
      case Door::DoorType::bottom:
        bottomDoor = door;
        break;
    }
  }
  controller->RegisterRoom(this);
  if (controller->FindRoom(X, Y) == this) SwitchOnTriggers();
}

// The room scene is built at the origin and only then moved to its cell; its door triggers
// stay off until it stands there, so that no door acts on whatever happens to be at the
// origin (the start room's wall pieces).
void Room::SwitchOnTriggers() {
  for (const gc::Ref<Door>& door : doors)
    if (door && door->game_object().active_self())
      if (auto* box = door->get_component<gc::BoxCollider>()) box->set_enabled(true);
}

void Room::on_frame() {
  // The boss room arrives after the last full prune, so it prunes once more by itself.
  if (!updatedDoors && game_object().name().find(room_kinds::End) != std::string::npos) {
    RemoveUnconnectedDoors();
    updatedDoors = true;
  }
}

Room* Room::neighbour(Door::DoorType side) const {
  switch (side) {
    case Door::DoorType::left:
      return GetLeft();
    case Door::DoorType::right:
      return GetRight();
    case Door::DoorType::top:
      return GetTop();
    case Door::DoorType::bottom:
      return GetBottom();
  }
  return nullptr;
}

Room* Room::GetLeft() const {
  RoomController* c = RoomController::instance(world());
  return c ? c->FindRoom(X - 1, Y) : nullptr;
}
Room* Room::GetRight() const {
  RoomController* c = RoomController::instance(world());
  return c ? c->FindRoom(X + 1, Y) : nullptr;
}
Room* Room::GetTop() const {
  RoomController* c = RoomController::instance(world());
  return c ? c->FindRoom(X, Y + 1) : nullptr;
}
Room* Room::GetBottom() const {
  RoomController* c = RoomController::instance(world());
  return c ? c->FindRoom(X, Y - 1) : nullptr;
}

void Room::SwitchOnEntryArea() {
  if (auto* area = get_component<gc::BoxCollider>()) area->set_enabled(true);
}

gc::Vec3 Room::GetRoomCentre() const { return {static_cast<float>(X * Width), static_cast<float>(Y * Height), 0}; }

void Room::RemoveUnconnectedDoors() {
  for (const gc::Ref<Door>& door : doors) {
    if (!door) continue;
    if (!neighbour(door->doorType)) door->game_object().set_active(false);
  }
}

void Room::reflect(gc::Fields<Room>& f) {
  // Cell times size places a room: bounded so the product stays far inside an int.
  GC_FIELD(f, Width, {1, kMaxRoomSide});
  GC_FIELD(f, Height, {1, kMaxRoomSide});
  GC_FIELD(f, X, {-kMaxRoomCell, kMaxRoomCell});
  GC_FIELD(f, Y, {-kMaxRoomCell, kMaxRoomCell});
  GC_FIELD(f, doors);
  GC_FIELD(f, leftDoor);
  GC_FIELD(f, rightDoor);
  GC_FIELD(f, topDoor);
  GC_FIELD(f, bottomDoor);
  GC_FIELD(f, updatedDoors);
  GC_FIELD(f, toChange);
  GC_METHOD(f, RemoveUnconnectedDoors);
}
