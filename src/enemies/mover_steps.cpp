/*
 * Stateless helpers that write straight to a transform, so each call is one step and the caller
 * passes the distance for that step.
 */
#include "enemies/mover_steps.hpp"

#include "common/anims.hpp"
#include "enemies/EnemyHealth.hpp"
#include "player/player.hpp"

namespace mover_steps {

void approach(gc::GameObject& body, gc::Vec2 to, float step) {
  gc::Vec3 at = body.transform().position();
  gc::Vec2 next = gc::move_toward(at.xy(), to, step);
  // Only x and y move; the body keeps its own z.
  body.transform().set_position({next.x, next.y, at.z});
}

void back_away(gc::GameObject& body, gc::Vec2 from, float step) {
  gc::Vec3 at = body.transform().position();
  gc::Vec2 away = at.xy() - from;
  float len = away.length();
  // Standing on the point gives no direction, and the division below would be by zero.
  if (len <= 0) return;
  // An offset of (3, 4) has length 5, so a step of 1 adds (0.6, 0.8).
  gc::Vec2 next = at.xy() + away * (step / len);
  body.transform().set_position({next.x, next.y, at.z});
}

void face(gc::GameObject& body, bool turned, gc::GameObject* health_bar) {
  body.transform().set_local_euler_angles(turned ? gc::Vec3{0, 180, 0} : gc::Vec3{0, 0, 0});
  // Must follow the turn, which would swing a bar parented to the body.
  if (health_bar) health_bar->transform().set_rotation(gc::Quat{});
}

void set_move(gc::GameObject& body, float value) { EnemyHealth::cue(&body, anim_params::move, value); }

gc::GameObject* followed(const gc::Ref<gc::GameObject>& known) {
  gc::GameObject* p = known ? known.get() : nullptr;
  if (!p) return nullptr;
  // A plain object tagged "Player" (no avatar on it) is always followed.
  if (auto* avatar = p->get_component<player>(); avatar && !avatar->enabled()) return nullptr;
  return p;
}

}  // namespace mover_steps
