#pragma once
// The text a backpack slot shows: its first text label, wherever it sits in the slot's
// hierarchy (the frame's own label comes before any item placed in the slot).
#include <string>

#include "platform/core/game_object.hpp"

namespace backpack {

inline constexpr char empty_label[] = "Empty";

// What an ammunition entry's slot reads: "Rifle ammo x30".
std::string ammo_label(const std::string& item_name, int ammo_amount);

// Writes the slot's label; a slot without one (or no slot) is left alone.
void set_slot_label(gc::GameObject* slot, const std::string& text);
// The slot's label, empty when it has none.
std::string slot_label(const gc::GameObject* slot);

}  // namespace backpack
