#include "enemies/enemyScript.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.hpp"
#include "audio/soundtrack.hpp"
#include "common/anims.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/FieldOfView.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(enemyScript);

namespace {

constexpr int kExistenceDraws = 100;  // the roll is 0..99
constexpr int kExistenceCut = 90;     // 90..99 removes the enemy: nine in ten take part

constexpr float kPatrolRange = 5;      // sight range while patrolling and searching
constexpr float kChaseRange = 5.7f;    // sight range while closing in or backing away
constexpr float kSearchTime = 3;       // seconds of search before the sweep
constexpr float kPointReached = 0.4f;  // a patrol point this close is reached
constexpr float kLookAhead = 0.75f;    // this close to a point, the gaze turns to the next one
constexpr float kPatrolGaze = 2;       // aim marker lerp per second while patrolling
constexpr float kLostReached = 0.5f;   // the place the player was lost is reached this close
constexpr float kLoseDistance = 5;     // farther than this, the chase becomes a search
constexpr float kKeepDistance = 3;     // farther than this, the enemy closes in
constexpr float kTooClose = 1.5f;      // nearer than this, it backs away
constexpr float kSweepReached = 0.05f;
constexpr float kSweepGaze = 5;  // aim marker lerp per second while sweeping
constexpr int kLastSweepPoint = 4;
constexpr float kSweepEnd = 1;  // seconds from the last sweep point to the patrol

// A chase that has not seen the player for this long (a wall or a prop between them) gives
// up into a search of where he is, which ends by itself.
constexpr float kChaseMemory = 1;
// A chase step that covers less than this share of its walk did not get anywhere; closing in
// without getting anywhere for kStallLimit (pressed against something the sight ray passes),
// the enemy steps aside for kSidestepTime and tries again, the same way round each time.
constexpr float kStallShare = 0.25f;
constexpr float kStallLimit = 1;
constexpr float kSidestepTime = 0.6f;
// A sidestep blocked this long turns to the other side.
constexpr float kSidestepBlocked = 0.2f;
// Standing at its distance, the enemy fires from one spot this long, then sidesteps, the
// other way each time, so that it never stands rooted while the player holds still.
constexpr float kHoldTime = 1.5f;

// Where the gaze goes at each point of the sweep, from the body: up, right, down (further),
// left, and up again.
constexpr gc::Vec2 kSweep[] = {{0, 1.5f}, {1.5f, 0}, {0, -2}, {-1.5f, 0}, {0, 1.5f}};

const char* const kSpotted[] = {sounds::enemy_spotted1, sounds::enemy_spotted2, sounds::enemy_spotted3};

// From `from` toward `to` by at most `step`, never past it; a negative step goes straight away.
gc::Vec2 step_toward(gc::Vec2 from, gc::Vec2 to, float step) {
  gc::Vec2 d = to - from;
  float len = d.length();
  if (len == 0 || (step >= 0 && len <= step)) return to;
  return from + d * (step / len);
}

// The unsigned angle between two offsets, degrees; 0 when either has no length.
float unsigned_angle(gc::Vec2 a, gc::Vec2 b) {
  float lengths = std::sqrt(a.length_squared() * b.length_squared());
  if (lengths < 1e-15f) return 0;
  return std::acos(gc::clamp(gc::dot(a, b) / lengths, -1.0f, 1.0f)) * gc::kRadToDeg;
}

void play(const char* name) {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(name);
}

}  // namespace

void enemyScript::reflect(gc::Fields<enemyScript>& f) {
  GC_FIELD(f, enemy);
  GC_FIELD(f, player);
  GC_FIELD(f, g);
  GC_FIELD(f, distance);
  GC_FIELD(f, fov);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, path);
  GC_FIELD(f, kindOfEnemy);
  GC_FIELD(f, aimEnemy);
  GC_FIELD(f, FieldOfView);
  GC_FIELD(f, speed);
  GC_FIELD(f, lastPlayerPos);
  GC_FIELD(f, aimPoint);
  GC_FIELD(f, timer);
  GC_FIELD(f, playSeek);
  GC_FIELD(f, playSaw);
  GC_FIELD(f, e);
  GC_FIELD(f, cantScanThrough);
  GC_FIELD(f, counter);
  GC_FIELD(f, side);
  GC_FIELD(f, f);
  GC_METHOD(f, SetToIdle);
  GC_METHOD(f, SetToCheckPos);
  GC_METHOD(f, SetToChase);
  GC_METHOD(f, SetToChaseAfterShoot);
}

// ---- start -----------------------------------------------------------------------------------

void enemyScript::on_start() {
  Rand();
  if (removed_) return;
  // The kind writes its fire delay into the gun, so the gun is looked up before the roll.
  if (auto* gun = game_object().get_component_in_children<enemy_gun_face>()) g = gun;
  SetEnemyLook();
  player = world().find_with_tag(tags::Player);
  e = Enemy::Idle;
}

void enemyScript::Rand() {
  if (gc::random::range(0, kExistenceDraws) < kExistenceCut) return;
  removed_ = true;
  gc::GameObject* root = game_object().parent() ? game_object().parent() : &game_object();
  world().destroy(root);
}

void enemyScript::SetEnemyLook() {
  // A brain without kinds keeps the kind and the values its scene gave it.
  if (enemy.empty()) return;
  kindOfEnemy = gc::random::range(0, static_cast<int>(enemy.size()));
  const EnemyApper& kind = enemy[static_cast<size_t>(kindOfEnemy)];
  if (auto* animator = get_component<gc::Animator>(); animator && kind.anim) animator->set_controller(kind.anim);
  speed = kind.speed;
  if (auto* health = get_component<EnemyHealth>()) health->health = kind.health;
  if (g && !g->boss) g->startTimeBtwShots = kind.shotDelay;
}

// ---- every physics step ------------------------------------------------------------------

void enemyScript::on_physics_step() {
  // While the avatar is switched off (the level being built, the summary screen) every enemy
  // stands still with its gun and its cone as they were.
  ::player* p = avatar();
  if (removed_ || !p || !p->enabled()) return;
  FindTargetPlayer();
  // Each chase starts with no lost sight, no stall and no stand behind it.
  if (e != Enemy::Chase) reset_chase();
  switch (e) {
    case Enemy::Chase:
      ChasePlayer();
      break;
    case Enemy::Check:
      CheckPos();
      break;
    case Enemy::Spin:
      SpinAround();
      break;
    default:
      Idle();
      break;
  }
}

void enemyScript::FindTargetPlayer() {
  sees_ = false;
  if (!g || !player) return;
  gc::Vec3 gun_at = g->transform().position();
  ::FieldOfView* view = cone();
  if (view) view->SetOrigin(gun_at);
  gc::Vec3 to_aim = g->dir(aimPoint);
  if (view) view->SetAimDirection(to_aim);

  // The step only runs while the avatar is on, when this is the gun's own offset to it.
  gc::Vec3 player_at = player->transform().position();
  gc::Vec2 to_player = player_at.xy() - gun_at.xy();
  if (unsigned_angle(to_aim.xy(), to_player) >= fov * 0.5f) return;
  if (gc::distance(gun_at, player_at) >= distance) return;
  gc::RaycastHit hit = gc::physics().raycast(gun_at.xy(), to_player, distance, cantScanThrough);
  if (hit && hit.object->get_component<::player>()) {
    sees_ = true;
    e = Enemy::Chase;
  }
}

void enemyScript::Idle() {
  timer = kSearchTime;
  distance = kPatrolRange;
  if (::FieldOfView* view = cone()) view->SetToBlue();
  if (g) g->shootPlayer = false;
  playSeek = true;
  playSaw = true;

  if (counter >= static_cast<int>(path.size()) || counter < 0) {
    counter = 0;
    return;
  }
  // A patrol point that has gone is passed over.
  gc::GameObject* point = path[static_cast<size_t>(counter)].get();
  if (!point) {
    ++counter;
    return;
  }
  gc::Vec2 body = transform().position().xy();
  gc::Vec2 target = point->transform().position().xy();
  float to_point = gc::distance(body, target);
  if (to_point < kPointReached) {
    ++counter;
    return;
  }
  gc::Vec2 look = target;
  if (to_point < kLookAhead && counter + 1 < static_cast<int>(path.size()) && path[static_cast<size_t>(counter) + 1])
    look = path[static_cast<size_t>(counter) + 1]->transform().position().xy();

  float dt = world().time().fixed_delta_time;
  gc::Vec2 gaze = look;
  if (aimEnemy) {
    gaze = gc::lerp(aimEnemy->transform().position().xy(), look, kPatrolGaze * dt);
    aimEnemy->transform().set_position({gaze.x, gaze.y, 0});
  }
  walk(target, speed * dt);
  set_move(1);
  // Patrolling mirrors the sprite; the body keeps whatever turn a chase or search gave it.
  if (auto* sprite = get_component<gc::SpriteRenderer>()) sprite->flip_x = target.x < body.x;
  level_health_bar();
  aimPoint = gaze;
}

void enemyScript::CheckPos() {
  if (playSeek) {
    playSeek = false;
    play(sounds::enemy_seek);
  }
  if (::FieldOfView* view = cone()) view->SetToOrange();
  distance = kPatrolRange;
  if (g) g->shootPlayer = false;
  float dt = world().time().fixed_delta_time;
  timer -= dt;

  gc::Vec2 body = transform().position().xy();
  if (gc::distance(body, lastPlayerPos) < kLostReached || timer <= 0) {
    set_move(0);
    side = 0;
    e = Enemy::Spin;
    return;
  }
  // aimPoint stays where the player was last seen, so the gun keeps pointing there.
  walk(lastPlayerPos, speed * dt);
  set_move(1);
  face(lastPlayerPos.x < body.x);
  level_health_bar();
}

void enemyScript::ChasePlayer() {
  // The attack track starts only when no music is playing.
  if (auto* music = world().find_component<soundtrack>()) music->PlayAttackSound();
  if (playSaw) {
    playSaw = false;
    play(kSpotted[gc::random::range_inclusive(0, 2)]);
  }
  timer = kSearchTime;
  if (::FieldOfView* view = cone()) view->SetToRed();
  if (::player* p = avatar()) p->inCombat = true;
  if (!player) return;
  gc::Vec2 target = player->transform().position().xy();
  aimPoint = target;
  if (g) g->shootPlayer = true;

  float dt = world().time().fixed_delta_time;
  // What the last step's walk achieved: the physics stops a body pressed against a wall or a
  // prop, and the walk alone would push at it for as long as the player stays near.
  const gc::Vec2 body = transform().position().xy();
  if (chase_step_ > 0) stalled_ = gc::distance(body, chase_from_) < chase_step_ * kStallShare ? stalled_ + dt : 0;
  chase_step_ = 0;
  unseen_ = sees_ ? 0 : unseen_ + dt;
  auto gap = [&] { return gc::distance(transform().position().xy(), target); };
  auto search_there = [&] {
    lastPlayerPos = aimPoint = target;
    if (aimEnemy) aimEnemy->transform().set_position({target.x, target.y, 0});
    e = Enemy::Check;
  };
  if (unseen_ >= kChaseMemory) {
    // Out of sight: the chase becomes a search, which ends by itself.
    search_there();
    set_move(0);
    reset_chase();
    return;
  }
  if (gap() > kLoseDistance) {
    // Lost: search where the player is now. The step goes on, so the enemy still closes in.
    search_there();
  }
  float body_x = transform().position().x;
  const bool was_closing = closing_;
  closing_ = false;
  if (gap() > kKeepDistance) {
    distance = kChaseRange;
    held_ = 0;
    if (was_closing && stalled_ >= kStallLimit) {
      sidestep_ = kSidestepTime;
      stalled_ = 0;
    }
    if (sidestep_ > 0) {
      step_aside(target, dt);
      return;
    }
    closing_ = true;
    chase_walk(target, speed * dt);
    set_move(1);
    face(target.x < body_x);
    level_health_bar();
    return;
  }
  float d = gap();
  if (d > kTooClose && d < kKeepDistance) {
    hold(target, dt);
  } else if (d < kTooClose) {
    // Backing away, the body turns its back on the player.
    held_ = sidestep_ = 0;
    distance = kChaseRange;
    set_move(1);
    face(!(target.x < body_x));
    level_health_bar();
    chase_walk(target, -(speed * dt));
  }
  // At exactly 1.5 or 3 the enemy neither moves nor changes its walk.
}

void enemyScript::hold(gc::Vec2 target, float dt) {
  if (sidestep_ <= 0) {
    set_move(0);
    held_ += dt;
    if (held_ < kHoldTime || speed <= 0) return;
    held_ = 0;
    sidestep_ = kSidestepTime;
    side_ = -side_;
  }
  step_aside(target, dt);
}

void enemyScript::step_aside(gc::Vec2 target, float dt) {
  if (stalled_ >= kSidestepBlocked) {
    side_ = -side_;
    stalled_ = 0;
  }
  sidestep_ -= dt;
  const gc::Vec2 body = transform().position().xy();
  const gc::Vec2 to_player = target - body;
  const float len = to_player.length();
  if (len <= 0) return;
  const gc::Vec2 across = gc::Vec2{-to_player.y, to_player.x} * (static_cast<float>(side_) / len);
  chase_walk(body + across, speed * dt);
  set_move(1);
  face(target.x < body.x);
  level_health_bar();
}

void enemyScript::chase_walk(gc::Vec2 target, float step) {
  chase_from_ = transform().position().xy();
  chase_step_ = std::abs(step);
  walk(target, step);
}

void enemyScript::reset_chase() {
  unseen_ = stalled_ = held_ = sidestep_ = chase_step_ = 0;
  closing_ = false;
}

void enemyScript::SpinAround() {
  playSeek = true;
  playSaw = true;
  if (::player* p = avatar()) p->inCombat = false;
  gc::Vec2 body = transform().position().xy();
  if (side >= 0 && side <= kLastSweepPoint) f = body + kSweep[side];
  // Each step at the last point starts one more ending; the first to finish sends the enemy
  // back on patrol, the later ones only set the patrol again.
  if (side == kLastSweepPoint) start_routine(Interval());
  if (!aimEnemy) return;
  gc::Vec2 gaze = aimEnemy->transform().position().xy();
  if (gc::distance(gaze, f) < kSweepReached) {
    if (side < kLastSweepPoint) ++side;
    return;
  }
  gaze = gc::lerp(gaze, f, kSweepGaze * world().time().fixed_delta_time);
  aimEnemy->transform().set_position({gaze.x, gaze.y, 0});
  aimPoint = gaze;
}

gc::Routine enemyScript::Interval() {
  co_await gc::wait_seconds(kSweepEnd);
  e = Enemy::Idle;
}

// ---- helpers -------------------------------------------------------------------------------

::FieldOfView* enemyScript::cone() const { return FieldOfView ? FieldOfView->get_component<::FieldOfView>() : nullptr; }

::player* enemyScript::avatar() const { return player ? player->get_component<::player>() : nullptr; }

void enemyScript::set_move(float value) {
  // Kinds without a walk animation have no parameters to set.
  auto* animator = get_component<gc::Animator>();
  if (animator && animator->parameter_count() > 0) animator->set_float(anim_params::move, value);
}

void enemyScript::walk(gc::Vec2 target, float step) {
  gc::Vec3 at = transform().position();
  gc::Vec2 next = step_toward(at.xy(), target, step);
  transform().set_position({next.x, next.y, at.z});
}

void enemyScript::face(bool turned) {
  transform().set_local_euler_angles(turned ? gc::Vec3{0, 180, 0} : gc::Vec3{0, 0, 0});
}

void enemyScript::level_health_bar() {
  if (HealthBar) HealthBar->transform().set_rotation(gc::Quat{});
}
