#pragma once
// What both kinds of backpack entry share: finding the avatar, the weapon manager and the
// backpack, leaving the slot, and putting a world item down at the player's feet.
#include <string>

#include "platform/core/engine.hpp"

class Inventory;

namespace backpack {

// Fills whichever of the three is not set yet: the avatar (tag "Player"), the weapon manager's
// object (tag "gun_manager") and the avatar's Inventory. Also used at the moment of use, since
// an entry can be used or dropped in the frame it was made, before its start hook.
void find_links(gc::Ref<gc::GameObject>& player, gc::Ref<gc::GameObject>& guns, gc::Ref<Inventory>& inventory);

// Frees the entry's slot and destroys the entry's object (at the end of the frame).
void leave_slot(gc::Component& entry, Inventory* inventory, int slot_num);

// A copy of `world_template` at the player's position (at the origin without a player).
// Without a template: one warning naming the item, and null; the caller then keeps the item
// in its slot rather than lose it.
gc::GameObject* spawn_at_player(const gc::TemplateRef& world_template, const gc::GameObject* player,
                                const std::string& item_name);

}  // namespace backpack
