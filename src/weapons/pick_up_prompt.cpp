#include "weapons/pick_up_prompt.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "items/pick_up_button.hpp"
#include "platform/input/bindings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

namespace pick_up {

gc::Button* find_button(gc::World& world) {
  gc::GameObject* o = world.find_with_tag(tags::pickUp_btn);
  return o ? o->get_component<gc::Button>() : nullptr;
}

// The key-cap sprite shows E; when the pick-up is bound elsewhere or a controller is in use
// the cap is hidden and the label names the control instead ("[Y] Pistol").
void ready(bool& canPickUp, gc::GameObject* sprite, gc::GameObject* text, const std::string& label) {
  canPickUp = true;
  gc::Input* in = gc::input();
  const std::string control = in ? in->prompt_for(gc::Action::PickUp) : "E";
  const bool cap_fits = control == "E";
  if (sprite) {
    sprite->set_active(true);
    if (auto* cap = sprite->get_component<gc::SpriteRenderer>()) cap->set_enabled(cap_fits);
  }
  if (auto* t = text ? text->get_component<gc::Text>() : nullptr)
    t->text = cap_fits ? label : "[" + control + "] " + label;
}

void not_ready(bool& canPickUp, gc::GameObject* sprite) {
  canPickUp = false;
  if (sprite) sprite->set_active(false);
}

void offer(gc::Button* button, const std::function<void()>& take) {
  if (button) {
    // Whatever rebinds it last, the button serves what is in the player's reach at the
    // moment of the click, not merely the last pick-up to run in the frame.
    button->remove_all_listeners();
    gc::World* world = &button->world();
    button->add_listener([world] { pick_up_button::press(*world); });
  }
  gc::Input* in = gc::input();
  if (in && in->get_action_down(gc::Action::PickUp)) take();
}

std::string ammo_label(const std::string& item_name, int amount) {
  return item_name + " ammo x" + std::to_string(amount);
}

void play_pick_sound() {
  if (AudioManager::instance) AudioManager::instance->Play(sounds::pick_item);
}

}  // namespace pick_up
