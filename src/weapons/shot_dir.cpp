#include "weapons/shot_dir.hpp"

#include <array>
#include <string_view>

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(shot_dir);

namespace {

// What a projectile stops at with a wall impact sound.
constexpr std::array<std::string_view, 7> kWallTags{tags::wall,      tags::right_door, tags::left_door, tags::up_door,
                                                    tags::down_door, tags::door,       tags::wall_door};
constexpr std::array<const char*, 3> kWallSounds{sounds::impact_wall1, sounds::impact_wall2, sounds::impact_wall3};

// A stopped projectile stays this long so that its trail can fade and a knock-back finish.
constexpr float kFadeSeconds = 3;

bool is_wall(const std::string& tag) {
  for (std::string_view t : kWallTags)
    if (tag == t) return true;
  return false;
}

void play(const char* name) {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(name);
}

}  // namespace

void shot_dir::reflect(gc::Fields<shot_dir>& f) {
  GC_FIELD(f, shot_explode);
  GC_FIELD(f, moveSpeed);
  GC_FIELD(f, thrust);
  GC_FIELD(f, knockTime);
  GC_FIELD(f, shot_particle);
  GC_FIELD(f, shot_light);
  GC_FIELD(f, damage);
  GC_FIELD(f, enemyOrBoss);
  GC_FIELD(f, p);
  GC_FIELD(f, maxDistance);
  GC_METHOD(f, hit);
}

void shot_dir::find_player() {
  if (gc::GameObject* o = world().find_with_tag(tags::Player)) p = o->get_component<player>();
}

void shot_dir::on_start() { find_player(); }

void shot_dir::on_frame() {
  float step = world().time().delta_time * moveSpeed;
  transform().translate({step, 0, 0}, gc::Space::self);
  flown_ += step < 0 ? -step : step;
  // Only a projectile still in flight can run out of range: a stopped one is on its way out.
  if (moveSpeed != 0 && flown_ > maxDistance) stop_and_fade(knockTime);
}

void shot_dir::on_trigger_begin(const gc::Contact& contact) {
  const std::string& tag = contact.other_tag;
  // Every projectile pushes an enemy back, also an enemy's own that then flies on.
  if (tag == tags::enemy && contact.other)
    if (auto* body = contact.other->get_component<gc::Rigidbody>()) start_routine(KnockCo(body));

  if (is_wall(tag)) {
    play_wall_impact();
    hit();
  } else if (tag == tags::wood) {
    play(sounds::impact_wall1);
    hit();
  } else if (tag == tags::enemy || tag == tags::Boss) {
    if (!enemyOrBoss) hit();
  } else if (tag == tags::Player) {
    // The contact can come in the physics step before this projectile's first start hook.
    if (!p) find_player();
    if (p) p->dealDamage(damage);
    hit();
  } else if (tag == tags::dest_object) {
    hit();
  }
  // Anything else (a gate, other projectiles, pick-ups, untagged triggers) is flown through.
}

bool shot_dir::stops_at(const std::string& tag, bool enemy_projectile) {
  if (tag == tags::enemy || tag == tags::Boss) return !enemy_projectile;
  return is_wall(tag) || tag == tags::wood || tag == tags::Player || tag == tags::dest_object;
}

void shot_dir::play_wall_impact() { play(kWallSounds[gc::random::range(0, 3)]); }

void shot_dir::hit() {
  // The effect first, at the point where the projectile stopped.
  if (shot_explode) world().instantiate(shot_explode, transform().position(), gc::Quat{});
  stop_and_fade(kFadeSeconds);
}

void shot_dir::stop_and_fade(float destroy_after) {
  moveSpeed = 0;
  if (shot_light) shot_light->set_active(false);
  if (auto* animator = get_component<gc::Animator>()) animator->set_enabled(false);
  if (auto* sprite = get_component<gc::SpriteRenderer>()) sprite->set_enabled(false);
  if (shot_particle)
    if (auto* trail = shot_particle->get_component<gc::ParticleEmitter>()) trail->stop();
  if (auto* box = get_component<gc::BoxCollider>()) box->set_enabled(false);
  world().destroy(&game_object(), destroy_after);
}

gc::Routine shot_dir::KnockCo(gc::Ref<gc::Rigidbody> enemy) {
  if (enemy) {
    gc::Vec2 away = enemy->transform().position().xy() - transform().position().xy();
    enemy->set_velocity(away.normalized() * thrust);
    co_await gc::wait_seconds(knockTime);
  }
  if (enemy) enemy->set_velocity({0, 0});
}
