#include "enemies/tower.hpp"

#include "common/tags.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/render/sprite_renderer.hpp"

GC_REGISTER_COMPONENT(tower);

namespace {

// The lower edge of each stage's band, stage 0 first; the upper edge is the previous one's
// lower edge (1 for stage 0). Written as literals so that a ratio of exactly 0.9 meets 0.9.
constexpr float kBandFloor[tower::kStages] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};

}  // namespace

void tower::reflect(gc::Fields<tower>& f) {
  GC_FIELD(f, t);
  GC_FIELD(f, t_max);
  GC_FIELD(f, healthParticle);
  GC_FIELD(f, spawnPoint);
  GC_FIELD(f, towerSprites);
  GC_FIELD(f, bossGun);
  GC_METHOD(f, restartTimer);
  GC_METHOD(f, timeDecrease);
  GC_METHOD(f, spawnhParticles);
}

int tower::stage_for(float r) {
  float ceiling = 1;
  for (int stage = 0; stage < kStages; ++stage) {
    if (r >= kBandFloor[stage] && r <= ceiling) return stage;
    ceiling = kBandFloor[stage];
  }
  return -1;
}

void tower::on_start() {
  bossGun = world().find_with_tag(tags::BossGun);
  if (!bossGun) gc::log_warning(game_object().name() + ": no boss gun in the scene; the tower stays idle");
  picture_ = get_component<gc::SpriteRenderer>();
}

void tower::restartTimer() {
  t = t_max = static_cast<float>(gc::random::range_inclusive(kShortestCharge, kLongestCharge));
}

void tower::on_frame() {
  // The gun goes with its boss: once it has, there is nobody left to heal, and the tower
  // neither charges nor looks for it again.
  auto* gun = bossGun ? bossGun->get_component<enemy_gun_face>() : nullptr;
  if (!gun || bossGun->destroy_pending()) return;
  if (!gun->enabled()) return;  // the fight has not begun
  // The first charge is rolled as the fight begins: a sleeping room draws nothing, so the
  // rest of the level's draws do not depend on whether the boss room has loaded yet.
  if (!charging_) {
    charging_ = true;
    restartTimer();
  }
  if (t > 0)
    timeDecrease();
  else
    spawnhParticles();
}

void tower::timeDecrease() {
  t -= world().time().delta_time;
  const float r = t_max > 0 ? t / t_max : -1;
  const int stage = stage_for(r);
  // Below 0 the charge is spent: the full picture stays until the release.
  if (stage < 0 || stage >= static_cast<int>(towerSprites.size()) || !picture_) return;
  picture_->sprite = towerSprites[static_cast<size_t>(stage)];
}

void tower::spawnhParticles() {
  if (healthParticle) {
    const gc::Vec3 at = spawnPoint ? spawnPoint->transform().position() : transform().position();
    world().instantiate(healthParticle, at, gc::Quat{});
  }
  restartTimer();
}
