/*
 * Contact with the player sets `canPickUp` and leaving clears it; while it is set, on_frame offers
 * pickUp, which hands this weapon to the `guns` manager and destroys the object.
 */
#include "weapons/gun_object.hpp"

#include "common/tags.hpp"
#include "weapons/guns.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(gun_object);

void gun_object::reflect(gc::Fields<gun_object>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, guns);
  GC_FIELD(f, number_of_gun);
  GC_FIELD(f, ammo);
  GC_FIELD(f, maxammo);
  GC_FIELD(f, magazine);
  GC_FIELD(f, sprite);
  GC_FIELD(f, text);
  GC_FIELD(f, item_name);
  GC_FIELD(f, pickUp_btn);
  GC_FIELD(f, canPickUp);
  GC_METHOD(f, pickUp);
}

void gun_object::on_start() {
  Player = world().find_with_tag(tags::Player);
  guns = world().find_with_tag(tags::gun_manager);
  pickUp_btn = pick_up::find_button(world());
}

void gun_object::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player) pick_up::ready(canPickUp, sprite.get(), text.get(), item_name);
}

void gun_object::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player) pick_up::not_ready(canPickUp, sprite.get());
}

void gun_object::on_frame() {
  if (canPickUp) pick_up::offer(pickUp_btn.get(), this);
}

void gun_object::pickUp() {
  if (!canPickUp) return;
  ::guns* hand = guns ? guns->get_component<::guns>() : nullptr;
  if (!hand) return;  // nowhere to put the weapon: it stays on the floor
  // The weapon in hand drops first; then the hand takes this pick-up's ammunition.
  hand->act_gun(number_of_gun);
  // act_gun fills the dropped copy from the old `prev_gun` and ammunition, so these are
  // overwritten only after it returns.
  hand->prev_gun = number_of_gun;
  hand->ammo = ammo;
  hand->maxammo = maxammo;
  hand->magazine = magazine;
  // act_gun refreshed the bar with the old ammunition and may have cleared `changing`; set again,
  // it lets the bar glide to the new ratio.
  hand->changing = true;
  hand->ammo_status();
  pick_up::play_pick_sound();
  // Makes a repeated call return at the first check.
  canPickUp = false;
  world().destroy(&game_object());
}
