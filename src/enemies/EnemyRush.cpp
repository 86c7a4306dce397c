/*
 * Steps its own object toward the player's position once per frame, and again when the gap left by
 * the first step is still kRushDistance or more. Each step scales speed by the frame time, then
 * turns the body by the side the target lies on.
 */
#include "enemies/EnemyRush.hpp"

#include "common/tags.hpp"
#include "enemies/mover_steps.hpp"

GC_REGISTER_COMPONENT(EnemyRush);

void EnemyRush::reflect(gc::Fields<EnemyRush>& f) {
  GC_FIELD(f, speed);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, player);
  GC_FIELD(f, parent);
}

void EnemyRush::on_start() {
  player = world().find_with_tag(tags::Player);
  parent = &game_object();
  mover_steps::set_move(game_object(), 1);
}

void EnemyRush::step_toward(gc::GameObject& body, gc::Vec2 them) {
  mover_steps::approach(body, them, speed * world().time().delta_time);
  mover_steps::face(body, them.x < body.transform().position().x, HealthBar.get());
}

void EnemyRush::on_frame() {
  gc::GameObject* target = mover_steps::followed(player);
  if (!target || !parent) return;
  // Read once, so both steps of a frame aim at the same point.
  const gc::Vec2 them = target->transform().position().xy();
  step_toward(*parent, them);
  // The second step of a far rusher: the distance is taken again after the first.
  if (gc::distance(parent->transform().position().xy(), them) >= kRushDistance) step_toward(*parent, them);
}
