#include "props/ExplodeObject.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "props/prop_dice.hpp"

GC_REGISTER_COMPONENT(ExplodeObject);

namespace {

constexpr std::array<std::string_view, 4> kProjectileTags{tags::bullet, tags::tomahawk, tags::shuriken, tags::flegma};

bool is_player_projectile(const std::string& tag) {
  return std::find(kProjectileTags.begin(), kProjectileTags.end(), tag) != kProjectileTags.end();
}

// The damage bands: up to each distance (exclusive), the damage drawn from lo..hi.
struct Band {
  float from, to;  // open interval of distances
  int lo, hi;
};
constexpr std::array<Band, 3> kBands{Band{-1, 1.5f, 75, 179}, Band{1.5f, 3, 40, 119}, Band{3, 5, 0, 49}};

// Every hit of a blast spreads by one point.
constexpr float kBlastSpread = 1;

// The blast shake: much harder and rougher than an enemy's death.
constexpr float kShakeMagnitude = 3;
constexpr float kShakeRoughness = 5;
constexpr float kShakeFadeIn = 0.2f;
constexpr float kShakeFadeOut = 0.2f;

}  // namespace

void ExplodeObject::reflect(gc::Fields<ExplodeObject>& f) {
  GC_FIELD(f, radius);
  GC_FIELD(f, explosionEffect);
  GC_FIELD(f, exist);
  GC_METHOD(f, Explode);
}

void ExplodeObject::on_start() {
  exist = prop_dice::range_inclusive(0, kExistRollMax);
  if (exist != kExists) world().destroy(&game_object());
}

void ExplodeObject::on_trigger_begin(const gc::Contact& contact) {
  if (is_player_projectile(contact.other_tag)) Explode();
}

float ExplodeObject::blast_damage(float d) {
  for (const Band& b : kBands)
    if (d > b.from && d < b.to) return static_cast<float>(gc::random::range_inclusive(b.lo, b.hi));
  return 0;
}

void ExplodeObject::Explode() {
  if (exploded_) return;
  exploded_ = true;
  const gc::Vec3 at = transform().position();
  if (explosionEffect) world().instantiate(explosionEffect, at, transform().rotation());
  // Every collider counts, so an enemy met through two of its colliders is hit twice.
  for (gc::Collider* c : gc::physics().overlap_circle(at.xy(), radius)) {
    auto* health = c->game_object().get_component<EnemyHealth>();
    if (!health) continue;
    const float damage = blast_damage((c->game_object().transform().position() - at).length());
    health->UpdateHealthBar();
    health->GiveDamage(damage, kBlastSpread);
  }
  gc::shake_camera(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(sounds::explosion2);
  world().destroy(&game_object());
}
