#include "enemies/BossMovement.hpp"

#include "enemies/mover_steps.hpp"
#include "platform/render/sprite_renderer.hpp"

GC_REGISTER_COMPONENT(BossMovement);

void BossMovement::reflect(gc::Fields<BossMovement>& f) {
  GC_FIELD(f, movePoints);
  GC_FIELD(f, target);
  GC_FIELD(f, speed);
  GC_FIELD(f, whichTarget);
  GC_METHOD(f, checkPos);
  GC_METHOD(f, getNewTarget);
}

void BossMovement::on_start() { getNewTarget(); }

void BossMovement::on_frame() { checkPos(); }

void BossMovement::checkPos() {
  // Without a loop to walk the boss stands where it is, rather than making for the scene's
  // first target.
  if (movePoints.empty()) return;
  gc::Vec2 at = transform().position().xy();
  if (gc::distance(at, target) <= kReached) {
    getNewTarget();
    return;
  }
  mover_steps::set_move(game_object(), 1);
  mover_steps::approach(game_object(), target, speed * world().time().delta_time);
}

void BossMovement::getNewTarget() {
  if (auto* sprite = get_component<gc::SpriteRenderer>()) sprite->flip_x = transform().position().x < target.x;
  const int count = static_cast<int>(movePoints.size());
  if (count == 0) return;  // no loop to walk: the boss stands where it is
  if (whichTarget < 0 || whichTarget >= count) whichTarget = 0;
  auto point_at = [&](int i) -> gc::GameObject* { return movePoints[static_cast<size_t>(i)].get(); };
  if (gc::GameObject* p = point_at(whichTarget); p && gc::distance(p->transform().position().xy(), target) <= kReached)
    whichTarget = (whichTarget + 1) % count;
  // A waypoint that has gone is passed over, as the brain's patrol does.
  for (int tries = 0; tries < count && !point_at(whichTarget); ++tries) whichTarget = (whichTarget + 1) % count;
  if (gc::GameObject* p = point_at(whichTarget)) target = p->transform().position().xy();
}
