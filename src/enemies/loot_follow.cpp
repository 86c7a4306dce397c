#include "enemies/loot_follow.hpp"

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(loot_follow);

void loot_follow::reflect(gc::Fields<loot_follow>& f) {
  GC_FIELD(f, exp);
  GC_FIELD(f, randomDev);
  GC_FIELD(f, MinModifier);
  GC_FIELD(f, MaxModifier);
  GC_FIELD(f, isFollowing);
  GC_FIELD(f, Target);
  GC_FIELD(f, Player);
  GC_FIELD(f, exp_anim);
  GC_FIELD(f, _velocity);
}

float loot_follow::payout(float worth, float bonus) {
  return worth + static_cast<float>(gc::round_half_even(static_cast<double>(worth) * bonus));
}

void loot_follow::on_start() {
  if (gc::GameObject* counter = world().find_with_tag(tags::exp_text))
    exp_anim = counter->get_component<gc::Animator>();
  if (gc::GameObject* avatar = world().find_with_tag(tags::Player)) {
    Target = avatar;
    Player = avatar;
  }
  exp = gc::random::range(exp - randomDev, exp + randomDev);
}

// A dying or dead avatar collects nothing: its death has already banked the run's experience
// and the summary shows that amount, so an orb paid now (one of the death blast's kills, say)
// would never reach the bank. Such orbs wait where they are; a revive collects them.
bool loot_follow::collects() const {
  const player* avatar = Player ? Player->get_component<player>() : nullptr;
  return !avatar || (!avatar->isDying && avatar->health > 0);
}

void loot_follow::on_frame() {
  if (!isFollowing || !Target || !collects()) return;
  const float dt = world().time().delta_time;
  // A fresh factor each frame makes orbs of one death drift apart on their way in.
  const float smoothing = dt * gc::random::range(MinModifier, MaxModifier);
  gc::Transform& t = transform();
  t.set_position(gc::smooth_damp(t.position(), Target->transform().position(), _velocity, smoothing, dt));
}

void loot_follow::on_trigger_persist(const gc::Contact& contact) {
  if (paid_ || contact.other_tag != tags::Player || !collects()) return;
  paid_ = true;
  if (exp_anim) exp_anim->play(anim_states::gainExp);
  exp = payout(exp, progress::read(progress::orb_bonus));
  if (auto* avatar = Player ? Player->get_component<player>() : nullptr) avatar->exp += exp;
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(sounds::loot_gain);
  world().destroy(&game_object());
}
