/*
 * Contacts with the player set and clear canPickUp, and that flag gates both the offer made each
 * frame and TurnOn. TurnOff does not test it, so a screen left open can still be closed after the
 * player has walked off.
 */
#include "items/object_colider.hpp"

#include "audio/AudioManager.hpp"
#include "common/platform_links.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(object_colider);

void object_colider::reflect(gc::Fields<object_colider>& f) {
  GC_FIELD(f, obj_to_show);
  GC_FIELD(f, canvas);
  GC_FIELD(f, canPickUp);
  GC_FIELD(f, withSound);
  GC_FIELD(f, pickUp_btn);
  GC_METHOD(f, TurnOn);
  GC_METHOD(f, TurnOff);
}

void object_colider::on_start() { pickUp_btn = pick_up::find_button(world()); }

void object_colider::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  canPickUp = true;
  if (obj_to_show) obj_to_show->set_active(true);
  pick_up::name_the_control(obj_to_show.get());
}

void object_colider::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  canPickUp = false;
  if (obj_to_show) obj_to_show->set_active(false);
}

void object_colider::on_frame() {
  if (!canPickUp) return;
  // The callback keeps a Ref and tests it first, so a press that comes after the stand is gone
  // does nothing.
  gc::Ref<object_colider> held = this;
  // The pop is the E key's alone: the button opens the screen silently.
  pick_up::offer(pickUp_btn.get(), [held] {
    if (!held) return;
    AudioManager* registry = AudioManager::instance(held->world());
    if (held->withSound && registry) registry->Play(sounds::pop_sound);
    held->TurnOn();
  });
}

void object_colider::TurnOn() {
  // Tested again because TurnOn is also reached without on_frame, from the on-screen button's
  // press and through reflection.
  if (!canPickUp) return;
  platform_links::show_cursor();
  platform_links::set_canvas_enabled(canvas.get(), true);
}

void object_colider::TurnOff() {
  platform_links::hide_cursor();
  platform_links::set_canvas_enabled(canvas.get(), false);
}
