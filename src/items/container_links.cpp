/*
 * Carries out the steps both container classes share. They call find_links first, spawn_at_player
 * for a drop, and leave_slot last; links that are already set are kept.
 */
#include "items/container_links.hpp"

#include "common/tags.hpp"
#include "items/Inventory.hpp"

namespace backpack {

void find_links(gc::Ref<gc::GameObject>& player, gc::Ref<gc::GameObject>& guns, gc::Ref<Inventory>& inventory) {
  gc::World& world = gc::world();
  if (!player) player = world.find_with_tag(tags::Player);
  if (!guns) guns = world.find_with_tag(tags::gun_manager);
  // Depends on the player found above; without one the backpack stays unset, and leave_slot then
  // only destroys the entry.
  if (!inventory && player) inventory = player->get_component<Inventory>();
}

void leave_slot(gc::Component& entry, Inventory* inventory, int slot_num) {
  // The slot counts as free at once, while the entry's object lasts until the frame ends.
  if (inventory) inventory->release_slot(slot_num);
  entry.world().destroy(&entry.game_object());
}

gc::GameObject* spawn_at_player(const gc::TemplateRef& world_template, const gc::GameObject* player,
                                const std::string& item_name) {
  if (!world_template) {
    gc::log_warning("backpack: \"" + item_name + "\" has no world template to drop; it stays in its slot");
    return nullptr;
  }
  gc::Vec3 at = player ? player->transform().position() : gc::Vec3{};
  return gc::world().instantiate(world_template, at);
}

}  // namespace backpack
