#include "player/particles.hpp"

#include "platform/render/particle_emitter.hpp"

GC_REGISTER_COMPONENT(particles);

namespace {
constexpr float kLeastTurn = 85;
constexpr float kMostTurn = 95;
}  // namespace

gc::Vec2 particles::casing_direction(gc::Vec3 point, float degrees) {
  gc::Vec2 v = point.normalized().xy();
  return gc::rotate(v, v.x < 0 ? -degrees : degrees);
}

void particles::CharacterAimHandler_OnShoot(gc::Vec3 particlePos) {
  gc::Vec2 d = casing_direction(particlePos, gc::random::range(kLeastTurn, kMostTurn));
  if (auto* casings = game_object().get_component_in_children<gc::ShellCasings>())
    casings->spawn_casing(particlePos, {d.x, d.y, 0});
}
