#pragma once
// What a press of the shared on-screen pick-up button acts on. Every floor pick-up and stand
// the player stands at rebinds the button to this press each frame, and the HUD's own button
// handler can call it too, so the button always serves what is within the player's reach:
// first a thing for the backpack (a world item or ammunition), else a weapon on the floor,
// else a stand or the level's gramophone (which takes the discs carried there); among
// several of one kind, the one nearest the player. When the preferred
// one cannot be taken (a full backpack) the press goes on to the next, so a phone player is
// never stuck with a weapon at their feet behind an item that does not fit.
#include <vector>

#include "platform/core/engine.hpp"

namespace pick_up_button {

enum class Kind { item, ammo, weapon, stand, gramophone };

struct Candidate {
  Kind kind;
  gc::Component* target;  // an inventory_object, ammo_object, gun_object, object_colider or GramophoneInGame
  float distance;         // from the player
};

// Everything in the player's reach, in the order a press tries it.
std::vector<Candidate> in_reach(const gc::World& world);

// One press: takes (or opens) the first candidate that something happens to. At most one
// press acts per frame, so a button bound twice (by the scene and by a pick-up) still takes
// one thing a click.
void press(gc::World& world);

}  // namespace pick_up_button
