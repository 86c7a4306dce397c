/*
 * Turns the aim pivot each frame, along one of two paths chosen by PC. Both set dir, then turn,
 * mirror and follow the avatar, but in a different order: the mouse path mirrors by the rotation
 * it has just set, the phone path by the rotation from before its turn. Both measure dir from the
 * pivot's place before it follows.
 */
#include "player/facemouse.hpp"

#include "common/platform_links.hpp"
#include "platform/physics/physics.hpp"

GC_REGISTER_COMPONENT(facemouse);

namespace {
constexpr float kPivotDrop = 0.2f;
constexpr float kAutoAimBox = 16;
constexpr float kLockReset = 20;
constexpr float kFacingLimit = 0.71f;
}  // namespace

void facemouse::reflect(gc::Fields<facemouse>& f) {
  GC_FIELD(f, gun_image);
  GC_FIELD(f, Player);
  GC_FIELD(f, firepoint);
  GC_FIELD(f, hands);
  GC_FIELD(f, PC);
  GC_FIELD(f, whatIsEnemies);
  GC_FIELD(f, dis);
  GC_FIELD(f, dir);
  GC_FIELD(f, joystick);
  GC_FIELD(f, reloading);
}

// For a turn about z, the quaternion's z is the sine of half the angle: 60 degrees gives 0.5 and
// stays unmirrored, 120 gives 0.87 and is mirrored. The limit lies just past straight up and down.
facemouse::MirrorPose facemouse::mirror_for(float quat_z) {
  if (quat_z >= -kFacingLimit && quat_z <= kFacingLimit)
    return {false, {-0.1f, -0.05f, 0}, {0.32f, 0.045f, 0}, {0, 0.227f, 0}};
  return {true, {-0.1f, 0.05f, 0}, {0.32f, -0.045f, 0}, {0, -0.227f, 0}};
}

void facemouse::on_create() {
  // The build-time choice of controls: --touch selects the on-screen ones.
  if (platform_links::touch_mode()) PC = false;
}

void facemouse::on_frame() {
  if (PC)
    mouse();
  else
    phoneDir();
}

void facemouse::mouse() {
  gc::Vec2 m = platform_links::mouse_world();
  gc::Vec2 pivot = transform().position().xy();
  dir = {m.x - pivot.x, m.y - pivot.y};
  TurnToDir();
  Mirror();
  FollowPlayer();
}

void facemouse::phoneDir() {
  gc::Vec2 pivot = transform().position().xy();
  auto near = gc::physics().overlap_box(pivot, {kAutoAimBox, kAutoAimBox}, 0, whatIsEnemies);
  if (near.empty()) {
    // A released or missing joystick gives a zero direction, which TurnToDir ignores, so the last
    // aim stays.
    dir = joystick ? joystick->direction() : gc::Vec2{};
  } else {
    // dis remembers the last lock: only a closer enemy takes it over.
    gc::GameObject* target = nullptr;
    // With dis at 10 and enemies met at 7 and then 5, both pass and the one at 5 wins. When none
    // is closer than dis, dir keeps its value and dis goes back to 20, so the next frame can lock
    // again.
    for (gc::Collider* c : near) {
      gc::GameObject* enemy = &c->game_object();
      float d = gc::distance(enemy->transform().position().xy(), pivot);
      if (d < dis) {
        dis = d;
        target = enemy;
      }
    }
    if (target)
      dir = target->transform().position().xy() - pivot;
    else
      dis = kLockReset;
  }
  Mirror();
  FollowPlayer();
  TurnToDir();
}

// Sets whole poses instead of negating the current ones, so running it every frame cannot flip
// them back and forth.
void facemouse::Mirror() {
  MirrorPose pose = mirror_for(transform().rotation().z);
  platform_links::set_flip_y(hands.get(), pose.flipped);
  platform_links::set_flip_y(gun_image.get(), pose.flipped);
  if (hands) hands->transform().set_local_position(pose.hands);
  if (firepoint) firepoint->transform().set_local_position(pose.firepoint);
  if (reloading) reloading->transform().set_local_position(pose.reloading);
}

void facemouse::FollowPlayer() {
  if (!Player) return;
  gc::Vec3 p = Player->transform().position();
  transform().set_position({p.x, p.y - kPivotDrop, p.z});
}

void facemouse::TurnToDir() {
  // A zero direction keeps the last rotation.
  if (dir.x == 0 && dir.y == 0) return;
  transform().set_right({dir.x, dir.y, 0});
}
