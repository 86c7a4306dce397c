/*
 * Stamps footprints on a game-time schedule checked every frame, and throws a casing on each call
 * of CharacterAimHandler_OnShoot. The avatar is looked up once, on start.
 */
#include "player/particles.hpp"

#include "common/tags.hpp"
#include "platform/render/particle_emitter.hpp"
#include "player/player.hpp"
#include "props/FootprintParticleSystemHandler.hpp"

GC_REGISTER_COMPONENT(particles);

namespace {
constexpr float kLeastTurn = 85;
constexpr float kMostTurn = 95;
}  // namespace

void particles::on_start() {
  game_object().set_keep_alive(true);
  player = world().find_with_tag(tags::Player);
}

void particles::TrySpawnFootprintParticlesDelay() {
  const double now = gc::time().time;
  if (now < nextSpawnFootprintTime || !player) return;
  auto* avatar = player->get_component<::player>();
  // Leaves the due time as it is, so an avatar that stood still past it stamps as soon as it
  // walks.
  if (!avatar || !avatar->isMoving) return;
  if (auto* footprints = FootprintParticleSystemHandler::Instance(world()))
    footprints->SpawnFootprint(player->transform().position() - gc::Vec3{0, kFootprintDrop, 0}, {0, 0, 0});
  // Counted from now, not from the last due time, so a long gap brings no burst of footprints.
  nextSpawnFootprintTime = static_cast<float>(now + kFootprintInterval);
}

gc::Vec2 particles::casing_direction(gc::Vec3 point, float degrees) {
  gc::Vec2 v = point.normalized().xy();
  if (v.x == 0 && v.y == 0) v = {0, 1};
  // At 90 degrees, (3, 0) turns by 90 and (-3, 0) by -90, so both casings leave toward the same
  // vertical side.
  return gc::rotate(v, v.x < 0 ? -degrees : degrees);
}

void particles::CharacterAimHandler_OnShoot(gc::Vec3 particlePos) {
  gc::Vec2 d = casing_direction(particlePos, gc::random::range(kLeastTurn, kMostTurn));
  if (auto* casings = game_object().get_component_in_children<gc::ShellCasings>())
    casings->spawn_casing(particlePos, {d.x, d.y, 0});
}
