#include "enemies/EnemyHealth.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemySpawnManager.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "enemies/tower.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "player/exp_container.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(EnemyHealth);

namespace {

// The hit flash an enemy's hurt animation may swap onto its sprite.
constexpr const char* kWhiteFlash = "WhiteFlash";

// The death shake: a short, rough jolt.
constexpr float kShakeMagnitude = 1;
constexpr float kShakeRoughness = 2;
constexpr float kShakeFadeIn = 0.2f;
constexpr float kShakeFadeOut = 0.2f;

// Experience orbs land beside the body, up to this far to either side.
constexpr float kOrbSpread = 0.17f;
constexpr int kFewestOrbs = 1;
constexpr int kMostOrbs = 2;

constexpr std::array<std::string_view, 4> kProjectileTags{tags::bullet, tags::flegma, tags::shuriken, tags::tomahawk};

bool is_player_projectile(const std::string& tag) {
  return std::find(kProjectileTags.begin(), kProjectileTags.end(), tag) != kProjectileTags.end();
}

// The spread divides by "dev"; the key's range keeps a stored 0, a negative or an endless value
// out (it reads as the default, with one warning), so the division below never sees one.
static_assert(progress::damage_divisor.lowest > 0, "the damage spread divides by \"dev\"");
static_assert(progress::damage_divisor.fallback >= progress::damage_divisor.lowest);

}  // namespace

void EnemyHealth::reflect(gc::Fields<EnemyHealth>& f) {
  GC_FIELD(f, health);
  GC_FIELD(f, maxHealth);
  GC_FIELD(f, Bar);
  GC_FIELD(f, OrangeBar);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, scene);
  GC_FIELD(f, Blood_particle_system);
  GC_FIELD(f, FloatingText);
  GC_FIELD(f, DieAnim);
  GC_FIELD(f, gun_manager);
  GC_FIELD(f, changing);
  GC_FIELD(f, show);
  GC_FIELD(f, DieParticles);
  GC_FIELD(f, DmgParticles);
  GC_FIELD(f, drop);
  GC_FIELD(f, player);
  GC_FIELD(f, isPlaying);
  GC_METHOD(f, UpdateHealthBar);
  GC_METHOD(f, Die);
  GC_METHOD(f, SpawnExp);
  GC_METHOD(f, showBar);
  GC_METHOD(f, hideBar);
  GC_METHOD(f, PlaySound);
  GC_METHOD(f, FlashWhite);
  GC_METHOD(f, ResetMaterial);
}

void EnemyHealth::cue(gc::GameObject* body, const char* name, float value) {
  auto* animator = body ? body->get_component<gc::Animator>() : nullptr;
  if (animator && animator->has_parameter(name)) animator->set_float(name, value);
}

void EnemyHealth::find_links() {
  if (!player) player = world().find_with_tag(tags::Player);
  if (!gun_manager)
    if (gc::GameObject* o = world().find_with_tag(tags::gun_manager)) gun_manager = o->get_component<guns>();
  if (!scene) scene = world().find_with_tag(tags::scene);
  if (!Blood_particle_system) Blood_particle_system = world().find_with_tag(tags::blood_particle_system);
}

void EnemyHealth::on_start() {
  find_links();
  maxHealth = health;
  if (auto* body = get_component<gc::SpriteRenderer>()) {
    sprite = body;
    defaultMaterial = body->shared_material();
  }
  whiteMaterial = gc::load_material(kWhiteFlash);
}

void EnemyHealth::on_frame() {
  if (changing) UpdateHealthBar();
  // Healing (the boss towers add to health) never goes past the maximum.
  if (health >= maxHealth) health = maxHealth;
  // Healed back from 0 before the bar arrived: the body stands up again.
  if (health > 0 && dying_look_) {
    dying_look_ = false;
    cue(&game_object(), anim_params::die, 0);
  }
}

void EnemyHealth::UpdateHealthBar() {
  const float ratio = maxHealth > 0 ? health / maxHealth : 0;
  const gc::Vec3 target{ratio, 0.5f, 1};
  if (Bar) Bar->transform().set_local_scale(target);
  // Without a trailing bar there is nothing to wait for.
  bool arrived = true;
  if (OrangeBar) {
    gc::Transform& orange = OrangeBar->transform();
    orange.set_local_scale(gc::lerp(orange.local_scale(), target, kOrangeBarRate * world().time().delta_time));
    const float x = orange.local_scale().x;
    arrived = x >= ratio - kBarArrived && x <= ratio + kBarArrived;
  }
  if (!arrived) return;
  if (health <= 0 && !isPlaying) Die();
  changing = false;
}

int EnemyHealth::projectile_spread(float dmg) { return gc::round_half_even(dmg / progress::spread_divisor()); }

void EnemyHealth::on_trigger_begin(const gc::Contact& contact) {
  if (!is_player_projectile(contact.other_tag) || !enabled() || dying()) return;
  if (contact.other) {
    std::erase_if(struck_, [](const gc::Ref<gc::GameObject>& shot) { return !shot; });
    if (std::find(struck_.begin(), struck_.end(), contact.other) != struck_.end()) return;
    struck_.push_back(contact.other);
  }
  // The contact can come in the physics step before this component's start hook.
  find_links();
  // What the player holds now, not what fired: no weapon manager, no damage to take.
  if (!gun_manager) return;
  UpdateHealthBar();
  const float dmg = gun_manager->damage;
  GiveDamage(dmg, static_cast<float>(projectile_spread(dmg)));
  bleed();
}

void EnemyHealth::GiveDamage(float dmg, float dev) {
  // A dying enemy (at 0 or below, its bar running down) or a dead one takes nothing more: a
  // blast, a punch or the death blast on it would spawn its death animation a second time and
  // pop numbers over a corpse. Projectiles already pass it (the contact test).
  if (dying()) return;
  const gc::Vec3 at = transform().position();
  if (DmgParticles) world().instantiate(DmgParticles, at, gc::Quat{});
  changing = true;
  // A routine ends when its object is switched off (a room left behind): one that should
  // have hidden the bar long ago is gone, and the bar would never show again.
  const double now = world().time().time;
  if (show && now > bar_hides_at_ + kBarShownSeconds) show = false;
  // Nor can a routine start on a switched-off object: the bar then waits for a hit it can show.
  if (!show && game_object().active_in_hierarchy()) {
    show = true;
    bar_hides_at_ = now + kBarShownSeconds;
    start_routine(Timer());
  }
  const float d = gc::random::range(dmg, dmg + dev);
  const int n = gc::round_half_even(d);
  // Numbers and the death animation hang under the first child (the part that does not turn
  // or flip with the body); an object without children takes them itself.
  gc::GameObject* holder = game_object().children().empty() ? &game_object() : game_object().children().front();
  // The test is on the drawn amount, the subtraction of the whole one: 9.6 on 9.9 leaves -0.1
  // and the enemy alive (and dying all the same, at 0 or below, once the bar arrives).
  if (health - d > 0) {
    health -= static_cast<float>(n);
  } else {
    if (DieAnim) world().instantiate(DieAnim, at, gc::Quat{}, holder);
    health = 0;
  }
  // A hit that leaves the enemy alive flinches it once; one that leaves it at 0 or below
  // (dying, whether or not the death animation came) shows it falling until it is removed.
  if (health > 0) {
    cue(&game_object(), anim_params::hurt, 1);
  } else {
    dying_look_ = true;
    cue(&game_object(), anim_params::die, 1);
  }
  if (FloatingText)
    if (gc::GameObject* number = world().instantiate(FloatingText, at, gc::Quat{}, holder))
      if (auto* label = number->get_component_in_children<gc::Text>(true)) label->text = gc::int_text(n);
}

gc::Routine EnemyHealth::Timer() {
  if (!show) co_return;
  showBar();
  // Hits in the meantime do not extend it: the first one after it hid starts a new cycle.
  co_await gc::wait_seconds(kBarShownSeconds);
  hideBar();
}

void EnemyHealth::showBar() {
  if (auto* a = HealthBar ? HealthBar->get_component<gc::Animator>() : nullptr) a->play(anim_states::healthbar_in);
}

void EnemyHealth::hideBar() {
  if (auto* a = HealthBar ? HealthBar->get_component<gc::Animator>() : nullptr) a->play(anim_states::healthbar_out);
  show = false;
}

void EnemyHealth::bleed() {
  // The boss towers are stone: they do not bleed.
  if (get_component<tower>()) return;
  auto* blood = Blood_particle_system ? Blood_particle_system->get_component<gc::BloodSplash>() : nullptr;
  if (!blood) return;
  // The handler sprays from its second point through the first: away from the player, the
  // way a shot from the player throws it.
  const gc::Vec3 at = transform().position();
  blood->spawn_blood(at, player ? player->transform().position() : at);
}

void EnemyHealth::Die() {
  if (health > 0 || isPlaying) return;
  find_links();
  if (auto* gun = game_object().get_component_in_children<enemy_gun_face>(true)) gun->dropAmmo();
  isPlaying = true;
  if (gc::Camera* cam = gc::Camera::main_camera())
    cam->shake_once(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
  if (sprite) sprite->set_enabled(false);
  SpawnExp();
  bleed();
  if (drop) world().instantiate(drop, transform().position(), gc::Quat{});
  if (auto* avatar = player ? player->get_component<::player>() : nullptr) avatar->inCombat = false;
  // The lock of the enemy's own room when it has one; else the scene's.
  auto* lock = game_object().get_component_in_parent<EnemySpawnManager>();
  if (!lock) lock = world().find_component<EnemySpawnManager>();
  if (lock) lock->OpenDoors();
  PlaySound();
  // The enemy root is the parent (body, gun, bars and cone under it); a lone body goes alone.
  gc::GameObject* self = &game_object();
  world().destroy(self->parent() ? self->parent() : self);
}

void EnemyHealth::SpawnExp() {
  const int orbs = gc::random::range_inclusive(kFewestOrbs, kMostOrbs);
  auto* container = scene ? scene->get_component<exp_container>() : nullptr;
  if (!container || container->exp.empty()) return;
  const gc::Vec3 at = transform().position();
  for (int i = 0; i < orbs; ++i) {
    const float r = gc::random::range(-kOrbSpread, kOrbSpread);
    const int pick = gc::random::range(0, static_cast<int>(container->exp.size()));
    world().instantiate(container->exp[static_cast<size_t>(pick)], {at.x + r, at.y, at.z}, transform().rotation());
    if (DieParticles) world().instantiate(DieParticles, at, gc::Quat{});
  }
}

void EnemyHealth::PlaySound() {
  const bool fourth = gc::random::range_inclusive(0, 1) == 1;
  if (AudioManager* registry = AudioManager::instance(world()))
    registry->Play(fourth ? sounds::enemy_die4 : sounds::enemy_die3);
}

void EnemyHealth::FlashWhite() {
  if (sprite && whiteMaterial) sprite->set_material(whiteMaterial);
}

void EnemyHealth::ResetMaterial() {
  if (sprite) sprite->set_material(defaultMaterial);
}
