#pragma once
// The aim pivot: follows the avatar 0.2 below it and turns toward the target, the mouse on the
// desktop, the nearest enemy (or the aiming joystick) on phones. Aiming into the left half
// mirrors the hands and the weapon so the weapon is never shown upside down.
#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/ui/joystick.hpp"

class facemouse : public gc::Component {
 public:
  gc::Ref<gc::GameObject> gun_image;
  gc::Ref<gc::GameObject> Player;
  gc::Ref<gc::GameObject> firepoint;
  gc::Ref<gc::GameObject> hands;
  bool PC = true;
  gc::LayerMask whatIsEnemies = gc::LayerMask::none();
  float dis = 10;
  gc::Vec2 dir{};
  gc::Ref<gc::Joystick> joystick;
  gc::Ref<gc::GameObject> reloading;

  // What the mirror step sets on the hierarchy under the pivot.
  struct MirrorPose {
    bool flipped;
    gc::Vec3 hands;
    gc::Vec3 firepoint;
    gc::Vec3 reloading;
  };
  // Facing right while the pivot rotation's quaternion z lies in [-0.71, 0.71].
  static MirrorPose mirror_for(float quat_z);

  void on_create() override;
  void on_frame() override;
  void mouse();
  void phoneDir();

  static void reflect(gc::Fields<facemouse>& f);

 private:
  void Mirror();
  void FollowPlayer();
  void TurnToDir();
};
