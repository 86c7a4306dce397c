/*
 * Lets an item lying in the world be picked up into the backpack, or thrown. The trigger hooks
 * pass canPickUp to the shared prompt helpers as the player stays or leaves, and on_frame offers
 * the item to the on-screen button while the flag is set. pickUp packs template, name and sprite
 * into a BackpackEntry for Inventory::put_into_slot, which destroys this object on success. Throw
 * works apart from that: it pushes the body and starts the routine that ends the flight.
 */
#include "items/inventory_object.hpp"

#include "common/tags.hpp"
#include "items/Inventory.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(inventory_object);

namespace {
constexpr float kThrowImpulse = 4;
constexpr float kThrowStop = 0.3f;  // seconds of game time until a thrown item lies still
}  // namespace

void inventory_object::reflect(gc::Fields<inventory_object>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, ui);
  GC_FIELD(f, sprite);
  GC_FIELD(f, text);
  GC_FIELD(f, item_name);
  GC_FIELD(f, canPickUp);
  GC_FIELD(f, pickUp_btn);
  GC_FIELD(f, inventory);
  GC_FIELD(f, backpack_template);
  GC_METHOD(f, pickUp);
  GC_METHOD(f, Throw);
}

void inventory_object::on_start() {
  Player = world().find_with_tag(tags::Player);
  ui = world().find_with_tag(tags::canvas);
  pickUp_btn = pick_up::find_button(world());
  inventory = Player ? Player->get_component<Inventory>() : nullptr;
}

void inventory_object::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player) pick_up::ready(canPickUp, sprite.get(), text.get(), item_name);
}

void inventory_object::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player) pick_up::not_ready(canPickUp, sprite.get());
}

void inventory_object::on_frame() {
  if (canPickUp) pick_up::offer(pickUp_btn.get(), this);
}

void inventory_object::pickUp() {
  if (!canPickUp) return;
  // The player's backpack can be missing when the item started before the player existed.
  if (!inventory && Player) inventory = Player->get_component<Inventory>();
  // Without a backpack the item stays where it is and can be tried again.
  if (!inventory) return;
  auto* own = get_component<gc::SpriteRenderer>();
  BackpackEntry entry{backpack_template, item_name, own ? own->sprite : gc::SpriteRef{}};
  // No sound: a world item goes into the backpack silently.
  if (inventory->put_into_slot(entry, &game_object())) canPickUp = false;
}

void inventory_object::Throw() {
  auto* body = get_component<gc::Rigidbody>();
  if (!body) return;
  // The direction is random. With the mass of 1 set below, an impulse of 4 adds 4 units per
  // second.
  const gc::Vec2 d = gc::direction_of(gc::random::range(0.0f, 360.0f)) * kThrowImpulse;
  // The body has to be dynamic before the push, since a kinematic one does not react to impulses
  // or forces.
  body->set_body_type(gc::BodyType::dynamic);
  body->set_mass(1);
  body->set_gravity_scale(0);
  body->add_impulse(d);
  const gc::Vec3 up = transform().up();
  body->add_force(gc::Vec2{up.x, up.y} * gc::time().delta_time);
  start_routine(stop_throw());
}

gc::Routine inventory_object::stop_throw() {
  if (!get_component<gc::Rigidbody>()) co_return;
  gc::log_debug("throw");
  // At 4 units per second, 0.3 seconds carry the item about 1.2 units if nothing slows or blocks
  // it.
  co_await gc::wait_seconds(kThrowStop);
  // The body may have been removed while the item flew.
  if (auto* body = get_component<gc::Rigidbody>()) {
    // The velocity is cleared as well, because a kinematic body goes on moving at the velocity it
    // has.
    body->set_velocity({0, 0});
    body->set_body_type(gc::BodyType::kinematic);
  }
  gc::log_debug("throw2");
}
