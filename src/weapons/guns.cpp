#include "weapons/guns.hpp"

#include <cmath>

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyScript.hpp"
#include "platform/input/bindings.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/facemouse.hpp"
#include "player/particles.hpp"
#include "player/player.hpp"
#include "props/destruction_object.hpp"
#include "story/Tut_dest_object.hpp"
#include "weapons/clear_actualGun.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/reload.hpp"
#include "weapons/template_values.hpp"
#include "weapons/weapon_table.hpp"

GC_REGISTER_COMPONENT(guns);

namespace {
constexpr char kHandsName[] = "Hands";
constexpr float kHandsDamage = 3;
constexpr float kPunchDamage = 5;
constexpr float kPunchSpread = 2;
constexpr int kPunchSounds = 4;  // "punch_hand1" .. "punch_hand4"
constexpr gc::Vec2 kAlertBox{18, 10};
constexpr float kThrowClearance = 1;  // a throwable is not thrown into a wall this close
constexpr float kBarRate = 4;         // lerp factor of the magazine bar per second
constexpr float kBarNear = 0.001f;    // the bar stops gliding this close to its target

void play(const std::string& sound) {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(sound);
}

// An enemy that hears a shot or takes a punch gives chase without calling out (playSaw =
// false, e = Chase). Colliders on the enemy layers without a brain (a boss, a tower) are deaf.
void alert_enemy(gc::GameObject& enemy) {
  if (auto* brain = enemy.get_component<enemyScript>()) brain->SetToChaseAfterShoot();
}

// A punched prop breaks through its destruction_object, or, in the tutorial, its
// Tut_dest_object.
void break_prop(gc::GameObject& prop) {
  if (auto* breakable = prop.get_component<destruction_object>())
    breakable->dest();
  else if (auto* lesson = prop.get_component<Tut_dest_object>())
    lesson->dest();
}

template <class T>
const T* entry(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

void guns::reflect(gc::Fields<guns>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, gun_sprite);
  GC_FIELD(f, gun_firepoint);
  GC_FIELD(f, prev_gun);
  GC_FIELD(f, actual_gun);
  GC_FIELD(f, guns_sprites);
  GC_FIELD(f, guns_template);
  GC_FIELD(f, shot_template);
  GC_FIELD(f, guns_damage);
  GC_FIELD(f, reload_time);
  GC_FIELD(f, reloading);
  GC_FIELD(f, ammo);
  GC_FIELD(f, maxammo);
  GC_FIELD(f, magazine);
  GC_FIELD(f, damage);
  GC_FIELD(f, hand);
  GC_FIELD(f, throwable_gun);
  GC_FIELD(f, shoot_particle);
  GC_FIELD(f, shoot_light);
  GC_FIELD(f, shoot_light_flash_small);
  GC_FIELD(f, shoot_light_flash_large);
  GC_FIELD(f, ammo_slider);
  GC_FIELD(f, ammo_text);
  GC_FIELD(f, item_text);
  GC_FIELD(f, item_image);
  GC_FIELD(f, t_reload);
  GC_FIELD(f, particle);
  GC_FIELD(f, mesh_particle);
  GC_FIELD(f, changing);
  GC_FIELD(f, actual_gun_ui);
  GC_FIELD(f, whatIsEnemies);
  GC_FIELD(f, whatIsDestObj);
  GC_FIELD(f, whatIsBoss);
  GC_FIELD(f, isPaused);
  GC_FIELD(f, canShoot);
  GC_FIELD(f, attackRangeX);
  GC_FIELD(f, attackRangeY);
  GC_METHOD(f, shoot);
  GC_METHOD(f, button_reload);
  GC_METHOD(f, DropAGun);
  GC_METHOD(f, ResetGun);
  GC_METHOD(f, gun_colided);
  GC_METHOD(f, update_ammo_bar);
  GC_METHOD(f, ammo_status);
  GC_METHOD(f, UpdateToFull);
  GC_METHOD(f, ShootingOn);
  GC_METHOD(f, ShootingOff);
}

player* guns::avatar() const {
  if (Player)
    if (player* p = Player->get_component<player>()) return p;
  return world().find_component<player>();
}

void guns::on_start() {
  game_object().set_keep_alive(true);
  size_t n = guns_sprites.size();
  if (guns_template.size() != n || shot_template.size() != n || guns_damage.size() != n || reload_time.size() != n)
    gc::log_warning("guns on \"" + game_object().name() +
                    "\": the catalogue lists differ in length; a weapon missing from one keeps the hand's value");
  spawn_with_gun(prev_gun);
  ammo_status();
  particle = world().find_with_tag(tags::particle_point);
  mesh_particle = world().find_with_tag(tags::mesh_particle);
}

void guns::on_frame() {
  if (gc::Input* in = gc::input()) {
    player* p = avatar();
    // Shots fire on release, one per click: there is no automatic fire. While held (the pause,
    // a dialogue, the summary) none of the weapon's controls acts: a reload or a drop would
    // change the run behind the panel.
    if (p && p->PC && in->get_action_up(gc::Action::Shoot) && !reloading && !isPaused && canShoot) shoot();
    if (!isPaused && in->get_action_down(gc::Action::Reload) && maxammo >= 1 && ammo < magazine && !reloading)
      start_routine(reload());
    if (!isPaused && in->get_action_down(gc::Action::Drop)) DropAGun();
  }
  if (changing) {
    if (actual_gun == -1)
      UpdateToFull();
    else
      ammo_status();
  }
}

// ---- the hand --------------------------------------------------------------------------

void guns::set_hand_sprite(const gc::SpriteRef& sprite) {
  if (auto* r = gun_sprite ? gun_sprite->get_component<gc::SpriteRenderer>() : nullptr) r->sprite = sprite;
}

void guns::take_weapon(int index) {
  if (const gc::SpriteRef* s = entry(guns_sprites, index)) set_hand_sprite(*s);
  actual_gun = index;
  // The name and the icon are the floor pick-up's, read from its template.
  const gc::TemplateRef* pickup = entry(guns_template, index);
  if (item_text && pickup)
    item_text->text = template_values::root_field<std::string>(
        *pickup, gc::ComponentRegistry::instance().of<gun_object>().name, "item_name", "");
  if (item_image && pickup)
    item_image->sprite = template_values::root_field<gc::SpriteRef>(
        *pickup, gc::ComponentRegistry::instance().of<gc::SpriteRenderer>().name, "sprite", {});
  if (const float* d = entry(guns_damage, index)) damage = *d;
  if (const float* t = entry(reload_time, index)) t_reload = *t;
}

void guns::take_bare_hands() {
  set_hand_sprite(hand);
  actual_gun = -1;
  show_hands_panel();
  damage = kHandsDamage;
  t_reload = 0;
  ammo = 0;
  maxammo = 0;
}

void guns::show_hands_panel() {
  if (item_text) item_text->text = kHandsName;
  if (item_image) item_image->sprite = hand;
}

void guns::show_empty_hand() {
  set_hand_sprite(hand);
  if (actual_gun_ui) {
    actual_gun_ui->Clear_actualgun_info();
    if (actual_gun_ui->actual_gun) actual_gun_ui->actual_gun->sprite = hand;
  }
}

void guns::spawn_with_gun(int num_of_gun) {
  // Bare hands are set up at every index before the start weapon's while the hand is empty,
  // so a start weapon past the first starts with no ammunition.
  for (int i = 0; i < catalogue_size(); ++i) {
    if (i + 1 == num_of_gun)
      take_weapon(i);
    else if (actual_gun == -1)
      take_bare_hands();
  }
  changing = true;
  ammo_status();
}

void guns::act_gun(int num_of_gun) {
  // A thrown weapon is already on its way to becoming a pick-up: nothing to drop.
  if (!throwable_gun && actual_gun != -1) spawn_pickup();
  throwable_gun = false;
  if (num_of_gun >= 1 && num_of_gun <= catalogue_size()) take_weapon(num_of_gun - 1);
  changing = true;
  ammo_status();
}

void guns::spawn_pickup() {
  const gc::TemplateRef* pickup = entry(guns_template, prev_gun - 1);
  if (!pickup || !*pickup) {
    gc::log_warning("guns: no floor pick-up for weapon number " + std::to_string(prev_gun) + "; nothing dropped");
    return;
  }
  gc::Vec3 at = Player ? Player->transform().position() : transform().position();
  gc::GameObject* copy = world().instantiate(*pickup, {at.x, at.y, 0});
  if (auto* dropped = copy ? copy->get_component<gun_object>() : nullptr) {
    dropped->ammo = ammo;
    dropped->maxammo = maxammo;
    dropped->magazine = magazine;
  }
}

void guns::gun_colided() { spawn_pickup(); }

void guns::DropAGun() {
  // A pending reload keeps running but finds `reloading` cleared and refills nothing.
  reloading = false;
  if (auto* indicator = world().find_component<::reload>()) {
    indicator->isReloading = false;
    indicator->t = 0;
  }
  if (actual_gun != -1) {
    play(sounds::drop_item);
    spawn_pickup();
    actual_gun = -1;
    changing = true;
    show_empty_hand();
    // The panel names the bare hands as on the first start; the numbers stay behind with the
    // manager, where a punch and a reload of bare hands read none of them.
    show_hands_panel();
    UpdateToFull();
  }
  changing = true;
  ammo_status();
}

void guns::ResetGun() {
  changing = true;
  show_empty_hand();
  // The respawn's hand is the first start's: the death has emptied it, and clearing the
  // panel above blanked the name a bare hand shows on every start.
  if (actual_gun == -1) take_bare_hands();
  UpdateToFull();
  changing = true;
  ammo_status();
}

// ---- shooting --------------------------------------------------------------------------

void guns::shoot() {
  player* p = avatar();
  if (p && p->PC && gc::is_pointer_over_ui()) return;
  if (weapon_table::is_throwable(actual_gun) && throw_blocked()) return;
  if (actual_gun == -1)
    punch();
  else
    fire();
}

bool guns::throw_blocked() const {
  const facemouse* aim = world().find_component<facemouse>();
  if (!Player || !aim) return false;
  for (const gc::RaycastHit& hit :
       gc::physics().raycast_all(Player->transform().position().xy(), aim->dir, kThrowClearance)) {
    const std::string& tag = hit.object->tag();
    if (tag == tags::wall || tag == tags::wood || tag == tags::wall_door) return true;
  }
  return false;
}

void guns::punch() {
  gc::Vec2 at = gun_sprite ? gun_sprite->transform().position().xy() : transform().position().xy();
  gc::Vec2 box{attackRangeX, attackRangeY};
  auto punch_sound = [] {
    static constexpr const char* kSounds[kPunchSounds] = {sounds::punch_hand1, sounds::punch_hand2, sounds::punch_hand3,
                                                          sounds::punch_hand4};
    play(kSounds[gc::random::range_inclusive(1, kPunchSounds) - 1]);
  };
  std::vector<gc::Collider*> enemies = gc::physics().overlap_box(at, box, 0, whatIsEnemies);
  for (gc::Collider* c : enemies) {
    EnemyHealth* health = c->game_object().get_component<EnemyHealth>();
    if (!health || !health->enabled()) continue;
    health->GiveDamage(kPunchDamage, kPunchSpread);
    alert_enemy(c->game_object());
    punch_sound();
  }
  // A sleeping boss takes the punch too (its health may not be switched on yet).
  std::vector<gc::Collider*> bosses = gc::physics().overlap_box(at, box, 0, whatIsBoss);
  for (gc::Collider* c : bosses) {
    EnemyHealth* health = c->game_object().get_component<EnemyHealth>();
    if (!health) continue;
    health->GiveDamage(kPunchDamage, kPunchSpread);
    punch_sound();
  }
  // A miss is a miss even when a prop breaks.
  if (enemies.empty() && bosses.empty()) play(sounds::punch_hand_fail);
  for (gc::Collider* c : gc::physics().overlap_box(at, box, 0, whatIsDestObj)) break_prop(c->game_object());
  if (auto* a = gun_sprite ? gun_sprite->get_component<gc::Animator>() : nullptr)
    a->play(gc::random::range(0, 2) == 0 ? anim_states::gun_hands : anim_states::gun_hands2);
}

std::vector<gc::GameObject*> guns::enemies_in_alert_box() const {
  gc::Vec2 at = gun_sprite ? gun_sprite->transform().position().xy() : transform().position().xy();
  std::vector<gc::GameObject*> heard;
  for (gc::Collider* c : gc::physics().overlap_box(at, kAlertBox, 0, whatIsEnemies)) heard.push_back(&c->game_object());
  return heard;
}

void guns::set_lights(bool on) {
  for (gc::GameObject* light : {shoot_light.get(), shoot_light_flash_small.get(), shoot_light_flash_large.get()})
    if (light) light->set_active(on);
}

void guns::play_emitter(size_t index) {
  gc::GameObject* o = index < shoot_particle.size() ? shoot_particle[index].get() : nullptr;
  if (auto* emitter = o ? o->get_component<gc::ParticleEmitter>() : nullptr) emitter->play();
}

void guns::fire() {
  set_lights(false);
  if (ammo > 0) {
    for (gc::GameObject* enemy : enemies_in_alert_box()) alert_enemy(*enemy);
    shootSound(actual_gun);
    auto* a = gun_sprite ? gun_sprite->get_component<gc::Animator>() : nullptr;
    if (a) a->play(anim_states::gun_shoot);
    if (actual_gun == weapon_table::kBlaster) {
      play_emitter(1);
    } else if (weapon_table::flashes(actual_gun)) {
      play_emitter(0);
      set_lights(true);
    }
    ammo -= 1;
    // One copy per shot: a spread of pellets is the template's own business.
    const gc::TemplateRef* shot = entry(shot_template, actual_gun);
    if (shot && gun_firepoint)
      world().instantiate(*shot, gun_firepoint->transform().position(),
                          gun_sprite ? gun_sprite->transform().rotation() : gc::Quat{});
    changing = true;
    ammo_status();
  } else if (maxammo != 0) {
    start_routine(reload());
  }
  // Thrown or not, a throwable leaves the hand; the weapon number, the damage and the
  // ammunition stay for the pick-up the projectile becomes where it lands.
  if (weapon_table::is_throwable(actual_gun)) {
    actual_gun = -1;
    throwable_gun = true;
    show_empty_hand();
    // Only the panel: the damage and the rounds fly on with the throwable.
    show_hands_panel();
  }
}

void guns::shootSound(int gun) {
  if (weapon_table::ejects_casing(gun)) {
    play_emitter(0);
    auto* effects = mesh_particle ? mesh_particle->get_component<particles>() : nullptr;
    if (effects && particle) effects->CharacterAimHandler_OnShoot(particle->transform().position());
  }
  play(weapon_table::shot_sound(gun));
}

// ---- reloading -------------------------------------------------------------------------

gc::Routine guns::reload() {
  if (actual_gun == -1) co_return;
  reloading = true;
  if (auto* indicator = world().find_component<::reload>()) indicator->StartReloading();
  co_await gc::wait_seconds(::reload::duration_for(t_reload));
  // A drop during the wait defuses the reload. Otherwise the weapon in hand now is refilled,
  // whichever it is.
  if (!reloading) co_return;
  refill();
  changing = true;
  ammo_status();
  reloading = false;
}

void guns::refill() {
  if (weapon_table::refills_without_reserve(actual_gun)) {
    ammo = magazine;
    return;
  }
  int rest = ammo + maxammo - magazine;
  if (rest < 0) {  // the reserve cannot fill the magazine
    ammo += maxammo;
    maxammo = 0;
  } else {
    ammo = magazine;
    maxammo = rest;
  }
}

void guns::button_reload() {
  // Unlike the R key this does not wait for a running reload; the first routine to end
  // refills.
  if (maxammo > 0 && ammo < magazine) start_routine(reload());
}

// ---- the magazine bar and the label -------------------------------------------------------

void guns::update_ammo_bar() {
  if (ammo_text) ammo_text->text = std::to_string(ammo) + "/" + std::to_string(maxammo);
}

void guns::ammo_status() {
  if (ammo_text) {
    if (actual_gun == -1)
      ammo_text->text.clear();
    else
      update_ammo_bar();
  }
  // A magazine of no capacity shows an empty bar (0 / 0 would leave the bar undefined for good).
  float r = magazine > 0 ? static_cast<float>(ammo) / static_cast<float>(magazine) : 0;
  if (!ammo_slider) {
    changing = false;
    return;
  }
  gc::Transform& bar = ammo_slider->transform();
  bar.set_local_scale(gc::lerp(bar.local_scale(), gc::Vec3{r, 1, 1}, gc::time().delta_time * kBarRate));
  if (std::fabs(bar.local_scale().x - r) <= kBarNear) changing = false;
}

void guns::UpdateToFull() {
  if (!ammo_slider) {
    changing = false;
    return;
  }
  gc::Transform& bar = ammo_slider->transform();
  bar.set_local_scale(gc::lerp(bar.local_scale(), gc::Vec3{1, 1, 1}, gc::time().delta_time * kBarRate));
  float x = bar.local_scale().x;
  if (x >= 1 - kBarNear && x <= 1 + kBarNear) changing = false;
}

void guns::ShootingOn() { canShoot = true; }
void guns::ShootingOff() { canShoot = false; }
