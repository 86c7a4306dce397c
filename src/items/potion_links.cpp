/*
 * Looks the avatar up once per reference and clears a drunk potion out of its backpack slot.
 */
#include "items/potion_links.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "player/player.hpp"

namespace potion {

void find_player(gc::Ref<player>& found) {
  if (found) return;
  gc::GameObject* o = gc::world().find_with_tag(tags::Player);
  found = o ? o->get_component<player>() : nullptr;
}

void drunk(gc::Component& potion) {
  gc::GameObject& item = potion.game_object();
  if (auto* container = item.get_component<InventoryObjectContainer>()) container->Use();
  // The slot is still found through the item's parents here, because a destroyed item stays in the
  // tree until the end of the frame.
  if (auto* slot = item.get_component_in_parent<inventory_slot>()) slot->Use();
  if (AudioManager* registry = AudioManager::instance(potion.world())) registry->Play(sounds::potion);
}

}  // namespace potion
