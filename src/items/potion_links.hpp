#pragma once
// What both potions share: finding the avatar, and leaving the backpack once drunk.
#include "platform/core/engine.hpp"

class player;

namespace potion {

// The avatar's player component (tag "Player"), when `found` is not set yet.
void find_player(gc::Ref<player>& found);

// The drunk potion leaves: its container frees the slot and removes the item, the slot's
// label reads "Empty", and "potion" plays.
void drunk(gc::Component& potion);

}  // namespace potion
