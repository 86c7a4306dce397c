/*
 * Moves its object toward the centre of currRoom on physics steps and stays put while no room is
 * set. Nothing here assigns currRoom. The instance is published on creation and withdrawn on
 * destruction.
 */
#include "dungeon/CameraController.hpp"

#include <algorithm>

#include "common/published_instance.hpp"
#include "dungeon/Room.hpp"

GC_REGISTER_COMPONENT(CameraController);

namespace {
using Published = PublishedInstance<CameraController>;
}  // namespace

CameraController* CameraController::instance(const gc::World& world) { return Published::get(world); }
CameraController* CameraController::instance() { return Published::get_current(); }

void CameraController::reflect(gc::Fields<CameraController>& f) {
  GC_FIELD(f, currRoom);
  GC_FIELD(f, speed);
}

gc::Vec3 CameraController::glide(gc::Vec3 from, gc::Vec3 room_centre, float step_seconds, float speed) {
  gc::Vec3 target{room_centre.x, room_centre.y, from.z};
  // At speed 5 and a 0.02 s step the share is 0.1, so 18 units shrink to 16.2; the cap at 1
  // prevents overshooting.
  return gc::lerp(from, target, std::min(1.0f, step_seconds * speed));
}

void CameraController::on_create() { Published::publish(world(), this); }

void CameraController::on_destroy() { Published::withdraw(world(), this); }

void CameraController::on_physics_step() {
  if (!currRoom) return;
  transform().set_position(
      glide(transform().position(), currRoom->GetRoomCentre(), gc::time().fixed_delta_time, speed));
}
