#pragma once
// What every floor pick-up does the same way: the shared on-screen button it finds, the
// prompt and label it shows while the player stands on it, and the rebinding of the button
// together with the E key while it is ready to be taken.
#include <functional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

namespace pick_up {

// The shared pick-up button, when the scene has one.
gc::Button* find_button(gc::World& world);

// The player stands on the pick-up: it is ready, with its prompt shown and its label written.
void ready(bool& canPickUp, gc::GameObject* sprite, gc::GameObject* text, const std::string& label);
// The player has stepped off it.
void not_ready(bool& canPickUp, gc::GameObject* sprite);
// A prompt (the E key cap over a label) made to name the control that takes: while that is E
// the cap stands and the label is left as it is, and in touch play the cap shows the tap mark
// of the on-screen TAKE button instead; otherwise (rebound, or a controller in use) the
// cap is hidden and the label starts "[Y] ". A stand's or the gramophone's prompt.
void name_the_control(gc::GameObject* prompt);

// Every frame while ready: the button is bound to the shared press (its earlier listeners
// go), which takes the preferred pick-up in the player's reach, the nearest of its kind
// (items/pick_up_button.hpp); and E takes this one now, unless the avatar is held
// (avatar_free). `take` must stay safe to call after the pick-up is gone.
void offer(gc::Button* button, const std::function<void()>& take);
// The same for a pick-up component with a pickUp() operation, held weakly.
template <class PickUp>
void offer(gc::Button* button, PickUp* pick_up) {
  gc::Ref<PickUp> held = pick_up;
  offer(button, [held] {
    if (held) held->pickUp();
  });
}

// Whether the avatar may take things with the pick-up control: not while it is held (the
// pause, a dialogue, its death), as its movement is not; true in a scene without one.
bool avatar_free();

// "Rifle ammo x30": the label of ammunition on the floor and in a backpack slot.
std::string ammo_label(const std::string& item_name, int amount);

// Plays "pick_item" through the sound registry, when there is one.
void play_pick_sound();

}  // namespace pick_up
