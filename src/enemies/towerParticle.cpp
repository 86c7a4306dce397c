/*
 * Steers a released particle toward the boss, heals the boss on first contact and then destroys
 * its own object. The boss is looked up once at start; after that each frame moves the particle,
 * and the trigger callback applies the healing. Both endings, healing and vanishing, set healed_,
 * which turns later callbacks into no-ops.
 */
#include "enemies/towerParticle.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"

GC_REGISTER_COMPONENT(towerParticle);

void towerParticle::reflect(gc::Fields<towerParticle>& f) {
  GC_FIELD(f, MinModifier);
  GC_FIELD(f, MaxModifier);
  GC_FIELD(f, isFollowing);
  GC_FIELD(f, _velocity);
  GC_FIELD(f, boss);
}

void towerParticle::on_start() {
  boss = world().find_with_tag(tags::Boss);
  if (!boss) vanish();
}

void towerParticle::vanish() {
  healed_ = true;
  world().destroy(&game_object());
}

void towerParticle::on_frame() {
  if (healed_) return;
  if (!boss || boss->destroy_pending()) {
    vanish();
    return;
  }
  if (!isFollowing) return;
  const float dt = world().time().delta_time;
  // The smoothing time scales with the frame time: for a 0.02 s frame it is drawn between 0.14 and
  // 0.24 s.
  const float smoothing = dt * gc::random::range(MinModifier, MaxModifier);
  gc::Transform& at = transform();
  at.set_position(gc::smooth_damp(at.position(), boss->transform().position(), _velocity, smoothing, dt));
}

void towerParticle::on_trigger_begin(const gc::Contact& contact) {
  if (healed_ || contact.other_tag != tags::Boss || !boss) return;
  healed_ = true;
  if (auto* health = boss->get_component<EnemyHealth>()) {
    health->changing = true;
    health->health += kHeal;
  }
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(sounds::loot_gain);
  world().destroy(&game_object());
}
