#pragma once
// A door of a room scene. Its box trigger reaches over the wall pieces ("wall_door") that
// close its opening, on both sides of the passage; while the door is active it clears them.
#include "platform/core/engine.hpp"

class Door : public gc::Component {
 public:
  enum class DoorType { left = 0, right = 1, top = 2, bottom = 3 };

  DoorType doorType = DoorType::left;

  void on_trigger_persist(const gc::Contact& contact) override;
  void on_physics_step() override;

  static void reflect(gc::Fields<Door>& f);

 private:
  bool clearedPiece_ = false;
};

GC_ENUM_NAMES(Door::DoorType, "left", "right", "top", "bottom");
