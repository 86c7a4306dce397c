// A story character: no talk during a fight, the item it asks for and the one it gives, the
// talk-once characters, and walking in again.
#include "story/DialogueTrigger.hpp"

#include "dialogue_fixture.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "items/slot_label.hpp"
#include "platform/physics/collider.hpp"

namespace story_test {
namespace {

// The tests call the character's contact hooks by hand, so no collider has to overlap for a walk
// in or out. From there a dialogue runs through the fixture's shared box: walk_in opens it,
// type_out and press_continue carry it to its close, and the tests read the result from the box,
// the character's flags and the objects left in the world.
class DialogueTriggerTest : public DialogueFixture {
 protected:
  DialogueTriggerTest() {
    character = world.create_object("Character")->add_component<DialogueTrigger>();
    // Two entries, so the plea is index 0 and the thanks index 1; tests compare whichDialogue and
    // currDialogue with these indexes.
    character->dialogue = {dialogue({"Have you my key?", "Pity."}), dialogue({"My key! Thank you."})};
    frame();
  }
  // Fills in the other object and its tag; the remaining fields keep their defaults.
  gc::Contact player_contact() const {
    gc::Contact contact;
    contact.other = avatar;
    contact.other_tag = tags::Player;
    return contact;
  }
  void walk_in() { character->on_trigger_begin(player_contact()); }
  void walk_out() { character->on_trigger_end(player_contact()); }
  // Clicks through whatever the box shows until it closes.
  void talk_through() {
    // The limit of ten stops a box that never closes from hanging the test, and the last assertion
    // then reports it. A failed ASSERT returns from this helper alone, so the calling test goes
    // on.
    for (int i = 0; i < 10 && box->isOpen; ++i) {
      ASSERT_TRUE(type_out());
      press_continue();
    }
    ASSERT_FALSE(box->isOpen);
  }
  // A backpack slot with an item of this name under it, as a pick-up leaves it.
  gc::GameObject* slot_with(const std::string& item_name) {
    gc::GameObject* slot = world.create_object("Slot");
    slot->add_component<inventory_slot>();
    // The label's text and the item's name must match: the tests read the label back through
    // slot_label and look for the object as "Item " plus the name.
    world.create_object("Label", slot)->add_component<gc::Text>()->text = item_name;
    gc::GameObject* item = world.create_object("Item " + item_name, slot);
    item->add_component<InventoryObjectContainer>()->item_name = item_name;
    return slot;
  }

  DialogueTrigger* character = nullptr;
};

TEST_F(DialogueTriggerTest, InCombatWalkingInStartsNothing) {
  avatar_record->inCombat = true;
  walk_in();
  EXPECT_FALSE(box->isOpen);
  EXPECT_FALSE(character->isTalking);
  walk_out();
  EXPECT_FALSE(character->isTalking);  // leaving during the fight changes nothing either

  avatar_record->inCombat = false;
  walk_in();
  EXPECT_TRUE(box->isOpen);
  EXPECT_TRUE(character->isTalking);
}

TEST_F(DialogueTriggerTest, WalkingInAgainAfterLeavingTalksAgainButNotWhileStillInside) {
  walk_in();
  talk_through();
  // Calls past the contact hook, so the refusal has to come from the isTalking state, which only
  // leaving the area clears here.
  character->TriggerDialogue();  // still inside its area: it is still talking
  EXPECT_FALSE(box->isOpen);
  walk_out();
  walk_in();
  EXPECT_TRUE(box->isOpen);
  // The second visit opens entry 0 again out of the two: having talked once does not move the
  // character on through its list.
  EXPECT_EQ(box->currDialogue, 0);
  EXPECT_EQ(box->numOfDialogues, 2);
}

TEST_F(DialogueTriggerTest, ABroughtItemIsTakenAndAnsweredAndTheGiftComesAtTheEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> backpack;  // the items carried, in slot order
    int answer;                         // the dialogue entry played
    bool gives;
  };
  // In the last row the slots hold "Health potion" and "Old key": the search has to pass the first
  // slot, the second ends up labelled "Empty" with its item gone, the potion stays, and entry 1 is
  // played.
  const Case cases[] = {
      {"nothing carried", {}, 0, false},
      {"only other things carried", {"Health potion"}, 0, false},
      {"the key carried", {"Old key"}, 1, true},
      {"the key after another thing", {"Health potion", "Old key"}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new character, because a character that has given its gift no longer talks.
    // The fixture's own character stays in the world but is not walked into.
    character = world.create_object("Character")->add_component<DialogueTrigger>();
    character->dialogue = {dialogue({"Have you my key?", "Pity."}), dialogue({"My key! Thank you."})};
    character->bringItem = true;
    character->bringItem_name = "Old key";
    character->giveItem = true;
    character->gift = gift_template();
    std::vector<gc::GameObject*> slots;
    for (const std::string& item : c.backpack) slots.push_back(slot_with(item));
    avatar->transform().set_position({1, 2, 0});
    frame();

    walk_in();
    EXPECT_EQ(character->whichDialogue, c.answer);
    EXPECT_EQ(box->currDialogue, c.answer);
    // Both change on walking in, before a word is read: canTalk goes off and the gift is handed to
    // the box, which places it only when it closes.
    EXPECT_EQ(character->canTalk, !c.gives);
    EXPECT_EQ(static_cast<bool>(box->spawnItem), c.gives);
    for (size_t i = 0; i < slots.size(); ++i) {
      const bool taken = c.backpack[i] == "Old key";
      EXPECT_EQ(backpack::slot_label(slots[i]), taken ? "Empty" : c.backpack[i]);
      EXPECT_EQ(live_named("Item " + c.backpack[i]).size(), taken ? 0u : 1u);
    }
    talk_through();
    ASSERT_EQ(live_named("Gift").size(), c.gives ? 1u : 0u);
    if (c.gives) {
      // The gift stands at the player's height, 2, set above.
      EXPECT_FLOAT_EQ(live_named("Gift")[0]->transform().position().y, 2);
    }

    // Walking in again: the one who gave stays silent, the other asks again.
    walk_out();
    walk_in();
    EXPECT_EQ(box->isOpen, !c.gives);
    if (box->isOpen) talk_through();
    // The next row counts gifts afresh: one left over from the third row would make the fourth
    // find 2 instead of 1. The frame after the loop lets the removals finish.
    for (gc::GameObject* o : world.objects())
      if (o->name() == "Gift" || o->name() == "Slot" || o == &character->game_object()) world.destroy(o);
    frame();
  }
}

TEST_F(DialogueTriggerTest, AGiftWithoutARequestIsGivenOnTheFirstTalkAndEndsTheTalking) {
  character->giveItem = true;
  character->gift = gift_template();
  walk_in();
  EXPECT_FALSE(character->canTalk);
  // Nothing is asked for, so entry 0 plays although the list has a second one.
  EXPECT_EQ(character->whichDialogue, 0);
  talk_through();
  EXPECT_EQ(live_named("Gift").size(), 1u);
  walk_out();
  walk_in();
  EXPECT_FALSE(box->isOpen);
  EXPECT_EQ(live_named("Gift").size(), 1u);
}

TEST_F(DialogueTriggerTest, ACharacterThatTalksOnceSwitchesOffItsBoxOrElseItsCircle) {
  struct Case {
    bool box, circle;
  };
  // The box goes first: with both shapes the box is switched off and the circle stays on, and the
  // circle is switched off only in the row that has no box.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.box ? "box " : "") + (c.circle ? "circle" : ""));
    gc::GameObject* o = world.create_object("Once");
    auto* once = o->add_component<DialogueTrigger>();
    once->dialogue = {dialogue({"Only this."})};
    once->playOnce = true;
    gc::BoxCollider* square = c.box ? o->add_component<gc::BoxCollider>() : nullptr;
    gc::CircleCollider* round = c.circle ? o->add_component<gc::CircleCollider>() : nullptr;
    frame();
    once->on_trigger_begin(player_contact());
    EXPECT_TRUE(box->isOpen);
    if (square) {
      EXPECT_FALSE(square->enabled());
    }
    if (round) {
      EXPECT_EQ(round->enabled(), c.box);  // the circle goes only when there is no box
    }
    talk_through();
    world.destroy(o);
    frame();
  }
  // A character that talks on has its area left on.
  auto* square = character->game_object().add_component<gc::BoxCollider>();
  // playOnce is not set on the fixture's character, which makes it the counterpart to the rows
  // above.
  walk_in();
  EXPECT_TRUE(square->enabled());
}

TEST_F(DialogueTriggerTest, ABossDialogueEndedFarFromTheBossGunLeavesTheBossAsleepAndTheCharacterToTalkAgain) {
  gc::GameObject* gun = world.create_object("BossGun");
  gun->set_tag(tags::BossGun);
  gun->transform().set_position({14, 0, 0});
  // A single entry is also the last one, the kind that can wake a boss, so the distance to the gun
  // is what keeps it asleep here.
  character->dialogue = {dialogue({"Leave while you can!"})};
  walk_in();
  talk_through();
  frame();
  // An empty bossGun shows that the box did not take up the gun, and the character is still there
  // to be walked into again.
  EXPECT_FALSE(box->bossGun);
  ASSERT_EQ(live_named("Character").size(), 1u);
  EXPECT_TRUE(character->game_object().active_self());
  walk_out();
  walk_in();
  EXPECT_TRUE(box->isOpen);
}

}  // namespace
}  // namespace story_test
