/*
 * Each frame it measures the gap to the player and closes in, holds or backs off, leaving the
 * movement and facing to mover_steps. The step is scaled by frame time, so speed does not depend
 * on the frame rate.
 */
#include "enemies/EnemyFollow.hpp"

#include "common/tags.hpp"
#include "enemies/mover_steps.hpp"

GC_REGISTER_COMPONENT(EnemyFollow);

void EnemyFollow::reflect(gc::Fields<EnemyFollow>& f) {
  GC_FIELD(f, speed);
  GC_FIELD(f, stoppingDistance);
  GC_FIELD(f, retreatDistance);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, player);
}

void EnemyFollow::on_create() { player = world().find_with_tag(tags::Player); }

void EnemyFollow::on_frame() {
  // A boss woken in a room loaded before the avatar came finds it now.
  if (!player) player = world().find_with_tag(tags::Player);
  gc::GameObject* target = mover_steps::followed(player);
  if (!target) return;
  gc::GameObject& body = game_object();
  const float step = speed * world().time().delta_time;
  const gc::Vec2 them = target->transform().position().xy();
  auto gap = [&] { return gc::distance(transform().position().xy(), them); };
  // Taken before any movement, so this frame's step cannot change which way the body faces.
  const bool left_of_us = them.x < transform().position().x;
  if (gap() > stoppingDistance) {
    mover_steps::approach(body, them, step);
    mover_steps::set_move(body, 1);
    mover_steps::face(body, left_of_us, HealthBar.get());
    return;
  }
  // With the default distances, a gap of 5 closes in, 2 holds here and 1 backs away.
  if (gap() < stoppingDistance && gap() > retreatDistance) {
    mover_steps::set_move(body, 0);
    return;
  }
  if (gap() < retreatDistance) {
    mover_steps::set_move(body, 1);
    mover_steps::face(body, !left_of_us, HealthBar.get());
    mover_steps::back_away(body, them, step);
  }
  // At exactly either distance nothing changes.
}
