/*
 * Opens the character's dialogue when the player enters its area, settling the exchange of items
 * first. An entry outside a fight clears isTalking and calls TriggerDialogue, which uses up the
 * wanted item if there is one, picks the dialogue, leaves the gift with the DialogueManager and
 * then starts the box. Both isTalking and canTalk can stop that call: an entry clears the first,
 * while nothing here raises the second again.
 */
#include "story/DialogueTrigger.hpp"

#include "common/tags.hpp"
#include "items/Inventory.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "platform/physics/collider.hpp"
#include "player/player.hpp"
#include "story/DialogueManager.hpp"

GC_REGISTER_COMPONENT(DialogueTrigger);

void DialogueTrigger::reflect(gc::Fields<DialogueTrigger>& f) {
  GC_FIELD(f, dialogue);
  GC_FIELD(f, bringItem);
  GC_FIELD(f, bringItem_name);
  GC_FIELD(f, giveItem);
  GC_FIELD(f, gift);
  GC_FIELD(f, isTalking);
  GC_FIELD(f, whichDialogue);
  GC_FIELD(f, player);
  GC_FIELD(f, canTalk);
  GC_FIELD(f, playOnce);
  GC_METHOD(f, TriggerDialogue);
}

void DialogueTrigger::on_start() { find_player(); }

// Looks again whenever the reference is empty, so a player that appears after on_start is still
// found. Until then player_in_combat answers false and talking is allowed.
void DialogueTrigger::find_player() {
  if (!player)
    if (gc::GameObject* p = world().find_with_tag(tags::Player)) player = p->get_component<::player>();
}

bool DialogueTrigger::player_in_combat() {
  find_player();
  return player && player->inCombat;
}

void DialogueTrigger::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  // No talking in the middle of a fight.
  if (player_in_combat()) return;
  isTalking = false;
  TriggerDialogue();
}

void DialogueTrigger::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player) return;
  // With the flag up, a TriggerDialogue call from elsewhere does nothing until the next entry
  // clears it.
  if (!player_in_combat()) isTalking = true;
}

namespace {

// The slot that holds a backpack item: the item's object sits under its slot's.
inventory_slot* slot_of(const InventoryObjectContainer& item) {
  gc::GameObject* parent = item.game_object().parent();
  return parent ? parent->get_component<inventory_slot>() : nullptr;
}

}  // namespace

void DialogueTrigger::TriggerDialogue() {
  if (!canTalk || isTalking) return;
  // A character with nothing to say gives nothing either.
  const int count = static_cast<int>(dialogue.size());
  if (count == 0) return;
  auto* box = world().find_component<DialogueManager>();
  if (bringItem) {
    for (InventoryObjectContainer* item : world().find_components<InventoryObjectContainer>()) {
      if (item->game_object().destroy_pending()) continue;  // used up earlier in this frame
      if (item->item_name != bringItem_name) {
        whichDialogue = 0;
        continue;
      }
      whichDialogue = 1;
      // Fetched before item->Use(), while the item still has its slot as parent.
      inventory_slot* slot = slot_of(*item);
      item->Use();
      if (slot) slot->Use();
      if (giveItem) {
        if (box) box->spawnItem = gift;
        // The check at the top is already behind, so this dialogue still opens; later calls stop
        // there and the gift goes out once.
        canTalk = false;
      }
      break;
    }
  }
  if (giveItem && !bringItem) {
    if (box) box->spawnItem = gift;
    canTalk = false;
  }
  // A character with no second dialogue answers a brought item with its first.
  if (whichDialogue >= count) whichDialogue = count - 1;
  if (box) box->StartDialogue(dialogue[static_cast<size_t>(whichDialogue)], whichDialogue, count, this);
  isTalking = true;
  if (playOnce) {
    // Only one collider goes off: the box if there is one, else the circle.
    if (auto* square = get_component<gc::BoxCollider>())
      square->set_enabled(false);
    else if (auto* round = get_component<gc::CircleCollider>())
      round->set_enabled(false);
  }
}
