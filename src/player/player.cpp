#include "player/player.hpp"

#include <cmath>

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "flow/Timer.hpp"
#include "platform/input/axes.hpp"
#include "platform/physics/physics.hpp"
#include "player/player_rules.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(player);

namespace {
constexpr float kDashDistance = 1.5f;
constexpr float kDeathBlastRadius = 4;
constexpr float kDeathBlastDamage = 500;
}  // namespace

void player::reflect(gc::Fields<player>& f) {
  GC_FIELD(f, PC);
  GC_FIELD(f, dust);
  GC_FIELD(f, rb2D);
  GC_FIELD(f, speed);
  GC_FIELD(f, player_animator);
  GC_FIELD(f, movement);
  GC_FIELD(f, gun_sprite);
  GC_FIELD(f, joystick);
  GC_FIELD(f, old_pos);
  GC_FIELD(f, isMoving);
  GC_FIELD(f, exp_text);
  GC_FIELD(f, exp);
  GC_FIELD(f, wholeExp);
  GC_FIELD(f, isExping);
  GC_FIELD(f, timeToNextDash);
  GC_FIELD(f, timer);
  GC_FIELD(f, dash_bar);
  GC_FIELD(f, health);
  GC_FIELD(f, maxHealth);
  GC_FIELD(f, health_text);
  GC_FIELD(f, health_bar);
  GC_FIELD(f, healthChange);
  GC_FIELD(f, shield);
  GC_FIELD(f, maxShield);
  GC_FIELD(f, shield_text);
  GC_FIELD(f, shield_bar);
  GC_FIELD(f, shieldChange);
  GC_FIELD(f, isLoading);
  GC_FIELD(f, pfDashEffect);
  GC_FIELD(f, SumUI);
  GC_FIELD(f, isPaused);
  GC_FIELD(f, inCombat);
  GC_FIELD(f, isDying);
  GC_FIELD(f, whatIsEnemies);
  GC_METHOD(f, DashButton);
  GC_METHOD(f, Check);
  GC_METHOD(f, UpdateExp);
  GC_METHOD(f, Revive);
}

void player::on_create() {
  // The build-time choice of controls: --touch selects the on-screen ones.
  if (platform_links::touch_mode()) PC = false;
  wholeExp = progress::read(progress::experience_bank);
  game_object().set_keep_alive(true);
  maxHealth = progress::read(progress::max_health);
  // The dash skill shortens the cooldown once per avatar lifetime.
  timeToNextDash = timeToNextDash - timeToNextDash * progress::read(progress::dash_cut);
  health = maxHealth;
  shield = progress::read(progress::start_shield);
  healthChange = shieldChange = true;
  timer = timeToNextDash;
  rb2D = get_component<gc::Rigidbody>();
  player_animator = get_component<gc::Animator>();
  old_pos = transform().position().xy();
}

void player::on_start() { inCombat = false; }

void player::on_frame() {
  // One death sequence per death: a dead avatar is alive again once its health is restored
  // (the revive, or the summary's way back to the hub).
  if (health <= 0 && !isDying)
    die();
  else if (health > 0 && isDying)
    isDying = false;
  if (health >= maxHealth) health = maxHealth;
  if (isLoading) UpdateDashBar();
  if (healthChange) UpdateHealthBar();
  if (shieldChange) UpdateShieldBar();
  UpdateExp();
  HandleMovement();
  if (isMoving) HandleDash();
}

void player::on_physics_step() {
  // Not normalised: a keyboard diagonal is sqrt(2) times faster than a straight line.
  // The step starts from the avatar's transform: a dash sets it directly, and the body only
  // learns of that in this physics step, so its own position would pull the avatar back.
  if (rb2D) rb2D->move_position(transform().position().xy() + movement * speed * gc::time().fixed_delta_time);
}

// ---- settings ------------------------------------------------------------------------------

void player::Check() {
  health = maxHealth = progress::read(progress::max_health);
  shield = progress::read(progress::start_shield);
  healthChange = shieldChange = true;
}

void player::UpdateExp() {
  wholeExp = progress::read(progress::experience_bank);
  if (exp_text) exp_text->text = player_rules::exp_label(isExping, exp, wholeExp);
}

// ---- bars ------------------------------------------------------------------------------------

void player::UpdateVitalBar(gc::GameObject* bar, gc::Text* label, float value, float max, bool& changeFlag) {
  if (label) label->text = gc::int_text(value);
  if (!bar) return;
  auto step = player_rules::step_vital_bar(bar->transform().local_scale(), player_rules::bar_ratio(value, max),
                                           gc::time().delta_time);
  bar->transform().set_local_scale(step.scale);
  if (step.finished) changeFlag = false;
}

void player::UpdateHealthBar() { UpdateVitalBar(health_bar.get(), health_text.get(), health, maxHealth, healthChange); }

void player::UpdateShieldBar() { UpdateVitalBar(shield_bar.get(), shield_text.get(), shield, maxShield, shieldChange); }

void player::UpdateDashBar() {
  timer += gc::time().delta_time;
  gc::Vec3 scale = dash_bar ? dash_bar->transform().local_scale() : gc::Vec3{1, 1, 1};
  auto step =
      player_rules::step_dash_bar(scale, timeToNextDash > 0 ? timer / timeToNextDash : 1.0f, gc::time().delta_time);
  if (dash_bar) dash_bar->transform().set_local_scale(step.scale);
  if (step.finished) isLoading = false;
}

// ---- movement --------------------------------------------------------------------------------

void player::HandleMovement() {
  if (isPaused)
    movement = {0, 0};
  else if (PC)
    movement = {platform_links::axis_raw(gc::axes::Horizontal), platform_links::axis_raw(gc::axes::Vertical)};
  else
    movement = joystick ? joystick->direction() : gc::Vec2{};

  float move = movement.x, forward = movement.y;
  if (player_animator) {
    player_animator->set_float(anim_params::move, movement.x);
    player_animator->set_float(anim_params::forward, movement.y);
    move = player_animator->get_float(anim_params::move);
    forward = player_animator->get_float(anim_params::forward);
  }
  platform_links::set_sorting_order(gun_sprite.get(), player_rules::gun_sorting_order(move, forward));

  gc::Vec2 pos = transform().position().xy();
  // Exact comparison on purpose: any change at all counts as moving.
  if (pos.x != old_pos.x || pos.y != old_pos.y) {
    CreateDust();
    isMoving = true;
  } else {
    isMoving = false;
  }
  old_pos = pos;
}

void player::CreateDust() {
  if (dust) dust->play();
}

// ---- dash ------------------------------------------------------------------------------------

void player::HandleDash() {
  if (!platform_links::space_down()) return;
  Dash();
}

void player::DashButton() {
  if (!isMoving) return;
  Dash();
}

void player::Dash() {
  gc::Vec3 d = gc::Vec3{movement.x, movement.y, 0}.normalized();
  gc::Vec3 p = transform().position();
  if (!(timeToNextDash <= timer) || !TryMove(d, kDashDistance)) return;
  if (pfDashEffect) {
    if (gc::GameObject* effect = world().instantiate(pfDashEffect, p)) {
      effect->transform().set_euler_angles({0, 0, player_rules::heading_degrees(movement)});
      effect->transform().set_local_scale({0.5f, 1, 1});
    }
  }
  isLoading = true;
  timer = 0;
}

bool player::TryMove(gc::Vec3 baseMoveDir, float distance) {
  auto dir = player_rules::dash_direction(baseMoveDir, [&](gc::Vec3 d) { return CanMove(d, distance); });
  if (!dir) return false;
  movement = {dir->x, dir->y};
  transform().set_position(transform().position() + *dir * distance);
  return true;
}

bool player::CanMove(gc::Vec3 dir, float distance) {
  // A zero direction casts no ray: nothing is in the way.
  if (dir.x == 0 && dir.y == 0) return true;
  for (const gc::RaycastHit& hit : gc::physics().raycast_all(transform().position().xy(), dir.xy(), distance * 2))
    if (hit.object && player_rules::blocks_dash(hit.object->tag())) return false;
  return true;
}

// ---- damage and death ------------------------------------------------------------------------

void player::PlaySound() {
  if (AudioManager* registry = AudioManager::instance(world()))
    registry->Play(gc::random::range(0, 2) == 1 ? sounds::enemy_die2 : sounds::enemy_die1);
}

void player::dealDamage(float dmg) {
  if (health > 0) {
    PlaySound();
    auto after = player_rules::take_hit({health, shield}, dmg);
    health = after.health;
    shield = after.shield;
    healthChange = shieldChange = true;
    UpdateHealthBar();
    return;
  }
  // A hit on a body already at 0 starts the death only if it has not run for this death;
  // running it again would bank the run's experience twice.
  if (!isDying) die();
}

void player::die() {
  isDying = true;
  guns* weapons = world().find_component<guns>();
  if (weapons) weapons->DropAGun();
  if (player_animator) player_animator->set_float(anim_params::die, 1);
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(sounds::player_die);
  isPaused = true;
  // The summary screen usually lives in another file than the avatar: then it is the one
  // tagged "sumUI".
  if (!SumUI) SumUI = world().find_with_tag(tags::sumUI);
  SummaryUI* summary = SumUI ? SumUI->get_component<SummaryUI>() : nullptr;
  if (SumUI) {
    SumUI->set_active(true);
    if (summary) summary->die_anim();
  }
  // The summary keeps what the run has paid in, so a death after a revive (or a hand-in
  // after it) pays only what was earned since; without a summary there is no run to track.
  if (summary) {
    summary->BankRunExp();
  } else {
    wholeExp += exp;
    progress::write(progress::experience_bank, wholeExp);
  }

  // Only a collider whose own object has the health takes the blast: a sight trigger or a
  // weapon hanging under an enemy does not drag a body outside the circle into it.
  for (gc::Collider* c : gc::physics().overlap_circle(transform().position().xy(), kDeathBlastRadius, whatIsEnemies))
    if (EnemyHealth* enemy = c->game_object().get_component<EnemyHealth>()) enemy->GiveDamage(kDeathBlastDamage, 0);
  if (weapons) weapons->canShoot = false;
}

void player::Revive() {
  health = maxHealth;
  healthChange = true;
  if (player_animator) player_animator->set_float(anim_params::die, 0);
  isPaused = false;
  isDying = false;  // the next death runs the sequence again
  if (auto* runTimer = world().find_component<Timer>()) runTimer->isCounting = true;
  // The death took the trigger away; a revived avatar fights on.
  if (guns* weapons = world().find_component<guns>()) weapons->canShoot = true;
}
