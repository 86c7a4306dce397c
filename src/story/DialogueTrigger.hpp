#pragma once
// A story character: walking into its area opens its dialogue, unless a fight is on. It may
// ask for an item from the backpack (and answer with its second dialogue when the player has
// it) and give one in return; a character that talks only once switches its area off.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "story/Dialogue.hpp"

class player;

class DialogueTrigger : public gc::Component {
 public:
  std::vector<Dialogue> dialogue;  // 0: the usual one; 1: the answer when the item is brought
  bool bringItem = false;
  std::string bringItem_name;  // the backpack item's `item_name`
  bool giveItem = false;
  gc::TemplateRef gift;  // what it gives at the end of the dialogue
  bool isTalking = false;
  int whichDialogue = 0;
  gc::Ref<::player> player;
  bool canTalk = true;
  bool playOnce = false;

  void on_start() override;
  void on_trigger_begin(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  void TriggerDialogue();

  static void reflect(gc::Fields<DialogueTrigger>& f);

 private:
  bool player_in_combat();
  void find_player();
};
