#include "weapons/pick_up_prompt.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "items/pick_up_button.hpp"
#include "platform/input/bindings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "player/player.hpp"

namespace pick_up {

gc::Button* find_button(gc::World& world) {
  gc::GameObject* o = world.find_with_tag(tags::pickUp_btn);
  return o ? o->get_component<gc::Button>() : nullptr;
}

namespace {

constexpr char kKeyCap[] = "ui/weapon/prompt";  // frame 0 shows the letter E, frame 1 a tap mark
constexpr int kKeyFrame = 0;
constexpr int kTouchFrame = 1;
// On a phone there is no keyboard: the on-screen TAKE button takes, and the cap shows it.
constexpr char kTouchControl[] = "TAKE";

// The control that takes, as the prompt names it; "E" and "TAKE" are what the cap shows.
std::string taking_control() {
  gc::Input* in = gc::input();
  if (in && in->touch_mode()) return kTouchControl;
  return in ? in->prompt_for(gc::Action::PickUp) : "E";
}

bool cap_shows(const std::string& control) { return control == "E" || control == kTouchControl; }

void show_cap(gc::GameObject* prompt, const std::string& control) {
  auto* cap = prompt ? prompt->get_component<gc::SpriteRenderer>() : nullptr;
  if (!cap || cap->sprite.name.rfind(kKeyCap, 0) != 0) return;
  cap->set_enabled(cap_shows(control));
  cap->sprite.frame = control == kTouchControl ? kTouchFrame : kKeyFrame;
}

std::string labelled(const std::string& control, const std::string& label) {
  return cap_shows(control) ? label : "[" + control + "] " + label;
}

}  // namespace

// The key-cap sprite shows E (a tap mark in touch play); when the pick-up is bound elsewhere
// or a controller is in use the cap is hidden and the label names the control instead
// ("[Y] Pistol").
void ready(bool& canPickUp, gc::GameObject* sprite, gc::GameObject* text, const std::string& label) {
  canPickUp = true;
  const std::string control = taking_control();
  if (sprite) sprite->set_active(true);
  show_cap(sprite, control);
  if (auto* t = text ? text->get_component<gc::Text>() : nullptr) t->text = labelled(control, label);
}

void name_the_control(gc::GameObject* prompt) {
  if (!prompt) return;
  const std::string control = taking_control();
  show_cap(prompt, control);
  auto* t = prompt->get_component_in_children<gc::Text>(true);
  if (!t) return;
  std::string base = t->text;  // without the control named last time
  if (base.rfind('[', 0) == 0)
    if (size_t end = base.find("] "); end != std::string::npos) base = base.substr(end + 2);
  t->text = labelled(control, base);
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
  if (in && in->get_action_down(gc::Action::PickUp) && avatar_free()) take();
}

bool avatar_free() {
  gc::World* world = gc::World::current();
  gc::GameObject* avatar = world ? world->find_with_tag(tags::Player) : nullptr;
  const player* p = avatar ? avatar->get_component<player>() : nullptr;
  return !p || !p->isPaused;
}

std::string ammo_label(const std::string& item_name, int amount) {
  return item_name + " ammo x" + std::to_string(amount);
}

void play_pick_sound() {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(sounds::pick_item);
}

}  // namespace pick_up
