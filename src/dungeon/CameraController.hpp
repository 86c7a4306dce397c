#pragma once
// The camera glides to the centre of the room the player is in, a fixed share of the
// remaining way every physics step, so it never snaps.
#include "platform/core/engine.hpp"

class Room;

class CameraController : public gc::Component {
 public:
  // The live camera controller of `world` (the running world when not given).
  static CameraController* instance(const gc::World& world);
  static CameraController* instance();

  gc::Ref<Room> currRoom;
  float speed = 5;

  // One glide step toward a room centre, keeping the camera's own z.
  static gc::Vec3 glide(gc::Vec3 from, gc::Vec3 room_centre, float step_seconds, float speed);

  void on_create() override;
  void on_destroy() override;
  void on_physics_step() override;

  static void reflect(gc::Fields<CameraController>& f);
};
