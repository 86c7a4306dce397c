#pragma once
// What a backpack slot holds: the item object under it carries one container, of either kind.
// An item that has been used or dropped stays in the tree until the end of the frame; it no
// longer counts as held, so a second drop in the same frame cannot put it into the world twice.
#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "platform/core/game_object.hpp"

namespace backpack {

// The first container of kind T in the slot's hierarchy; with `leaving`, also one whose item
// is being destroyed this frame.
template <class T>
T* held(const gc::GameObject& slot, bool leaving = false) {
  for (T* container : slot.get_components_in_children<T>(true))
    if (leaving || !container->game_object().destroy_pending()) return container;
  return nullptr;
}

inline bool holds_item(const gc::GameObject& slot) {
  return held<InventoryAmmoContainer>(slot) || held<InventoryObjectContainer>(slot);
}

}  // namespace backpack
