#pragma once
// The weapon manager on the object tagged "gun_manager". It owns the hand: which weapon is
// held (an index into the catalogue, -1 for bare hands), its magazine and reserve, damage and
// reload time, and the weapon panel of the HUD. It fires one projectile per shot from the
// muzzle, punches with bare hands, alerts nearby enemies on every shot, reloads in a timed
// routine whose length follows the "reload" skill, drops the weapon as a floor pick-up, and
// empties the hand once a throwable has been thrown. It survives scene loads with the avatar.
//
// Weapon numbers (index + 1) are what pick-ups and `prev_gun` carry; everything else uses
// indices. Some behaviour is fixed per index (the shot sound, which emitters and lights a shot
// uses, the blaster's reload, the throwables), so the catalogue's order in the scene follows it.
//
// `reload` is both the reload routine here and the class of the reload indicator; inside
// this class the indicator is spelt `::reload`.
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class clear_actualGun;
class player;
class reload;

class guns : public gc::Component {
 public:
  gc::Ref<gc::GameObject> Player;         // the avatar: drops land and throw checks start here
  gc::Ref<gc::GameObject> gun_sprite;     // the weapon in the hand; centre of the punch and alert boxes
  gc::Ref<gc::GameObject> gun_firepoint;  // the muzzle
  int prev_gun = 0;                       // number of the weapon last taken into the hand; scene value = start weapon
  int actual_gun = -1;                    // index of the weapon in hand, -1 for bare hands

  // The catalogue: five parallel lists indexed by weapon index; its length is guns_sprites'.
  std::vector<gc::SpriteRef> guns_sprites;     // sprite shown in the hand
  std::vector<gc::TemplateRef> guns_template;  // floor pick-up (carries a gun_object)
  std::vector<gc::TemplateRef> shot_template;  // projectile, one copy per shot
  std::vector<float> guns_damage;              // damage per hit
  std::vector<float> reload_time;              // base reload time, seconds

  bool reloading = false;
  int ammo = 0;                // in the magazine
  int maxammo = 0;             // the reserve (only pick-ups raise it, only reloads lower it)
  int magazine = 0;            // capacity of the weapon in hand
  float damage = 3;            // of the weapon in hand, 3 for bare hands; read by what a shot hits
  gc::SpriteRef hand;          // bare hands, in the hand and as the panel icon
  bool throwable_gun = false;  // a throwable has just been thrown
  std::vector<gc::Ref<gc::GameObject>> shoot_particle;  // [0] muzzle flash, [1] the blaster's emitter
  gc::Ref<gc::GameObject> shoot_light;
  gc::Ref<gc::GameObject> shoot_light_flash_small;
  gc::Ref<gc::GameObject> shoot_light_flash_large;
  gc::Ref<gc::GameObject> ammo_slider;     // magazine bar: its x-scale shows ammo / magazine
  gc::Ref<gc::Text> ammo_text;             // "ammo/maxammo", empty for bare hands
  gc::Ref<gc::Text> item_text;             // name of the weapon in hand
  gc::Ref<gc::Image> item_image;           // icon of the weapon in hand
  float t_reload = 0;                      // reload time of the weapon in hand, seconds
  gc::Ref<gc::GameObject> particle;        // found by tag: where shell casings start
  gc::Ref<gc::GameObject> mesh_particle;   // found by tag: carries the casing ejector
  bool changing = false;                   // the magazine bar is still gliding
  gc::Ref<clear_actualGun> actual_gun_ui;  // the HUD weapon panel
  gc::LayerMask whatIsEnemies = gc::LayerMask::none();
  gc::LayerMask whatIsDestObj = gc::LayerMask::none();
  gc::LayerMask whatIsBoss = gc::LayerMask::none();
  bool isPaused = false;   // blocks the shoot, reload and drop controls
  bool canShoot = true;    // blocks mouse shooting when false; cleared on death
  float attackRangeX = 1;  // punch box width, world units
  float attackRangeY = 1;  // punch box height, world units

  void on_start() override;
  void on_frame() override;

  void shoot();
  void button_reload();
  gc::Routine reload();
  void act_gun(int num_of_gun);
  void spawn_with_gun(int num_of_gun);
  void DropAGun();
  void ResetGun();
  void gun_colided();
  void update_ammo_bar();
  void ammo_status();
  void UpdateToFull();
  void shootSound(int gun);
  void ShootingOn();
  void ShootingOff();

  // Number of weapons in the catalogue.
  int catalogue_size() const { return static_cast<int>(guns_sprites.size()); }

  // The objects a shot with ammunition alerts: every collider on `whatIsEnemies` overlapping
  // the 18 x 10 box around the weapon, seen or not.
  std::vector<gc::GameObject*> enemies_in_alert_box() const;

  static void reflect(gc::Fields<guns>& f);

 private:
  player* avatar() const;
  void take_weapon(int index);
  void take_bare_hands();
  void show_empty_hand();
  // The panel's name and icon of bare hands, as on the first start.
  void show_hands_panel();
  void set_hand_sprite(const gc::SpriteRef& sprite);
  void set_lights(bool on);
  void play_emitter(size_t index);
  bool throw_blocked() const;
  void punch();
  void fire();
  void refill();
  // A floor pick-up of the weapon last taken, at the avatar's feet, with the hand's ammunition.
  void spawn_pickup();
};
