// The dialogue box: the voice of a sentence by its closing character, the speakers' turns,
// the typing at one character per frame with continue locked meanwhile, what cuts a sentence
// short, the close with its gift and its blanking, and the boss's wake at the end of a boss
// character's last dialogue.
#include "story/DialogueManager.hpp"

#include <algorithm>
#include <string>

#include "dialogue_fixture.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/input/input_script.hpp"

namespace story_test {
namespace {

// Stand-ins for the boss's two kinds of mover, which the box knows only by their names.
class TestBossMovement : public gc::Component {};
class TestEnemyFollow : public gc::Component {};
GC_REGISTER_COMPONENT(TestBossMovement);
GC_REGISTER_COMPONENT(TestEnemyFollow);

using DialogueManagerTest = DialogueFixture;

TEST_F(DialogueManagerTest, TheVoiceIsChosenByTheSentencesClosingCharacter) {
  struct Case {
    std::string sentence;
    std::string family;  // the clip names all start with it
    size_t size;
  };
  const Case cases[] = {
      {"Who goes there?", "dialogue_zap", 12}, {"Run!", "dialogue_wyk", 9},     {"Fine.", "dialogue_ozn", 14},
      {"Well...", "dialogue_ozn", 14},         {"no mark", "dialogue_ozn", 14}, {"", "dialogue_ozn", 14},
      {"Really?!", "dialogue_wyk", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.sentence + "\"");
    const auto& family = DialogueManager::voice_family(c.sentence);
    EXPECT_EQ(family.size(), c.size);
    for (const char* name : family) {
      EXPECT_TRUE(std::string(name).starts_with(c.family)) << name;
      EXPECT_NE(std::string(name), "dialogue_ozn1");
      EXPECT_NE(std::string(name), "dialogue_ozn2");
    }
    // The sentence itself plays one of them as it starts to type.
    box->StartDialogue(dialogue({c.sentence}), 0, 1);
    const std::string played = last_voice();
    EXPECT_NE(std::find(family.begin(), family.end(), played), family.end()) << played;
    ASSERT_TRUE(type_out());
    press_continue();
  }
}

TEST_F(DialogueManagerTest, ThreeSentencesAreSpokenABAAndContinueAfterTheLastClosesTheBox) {
  const Dialogue talk = dialogue({"One.", "Two?", "Three!"});
  box->StartDialogue(talk, 0, 1);
  EXPECT_TRUE(box->isOpen);
  EXPECT_TRUE(avatar_record->isPaused);
  EXPECT_TRUE(weapons->isPaused);

  struct Turn {
    const char* sentence;
    gc::SpriteRef portrait;
    const char* name;
  };
  const Turn turns[] = {
      {"One.", talk.first_sprite, "Ann"}, {"Two?", talk.second_sprite, "Bob"}, {"Three!", talk.first_sprite, "Ann"}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.sentence);
    EXPECT_EQ(shown_portrait(), t.portrait);
    EXPECT_EQ(shown_name(), t.name);
    ASSERT_TRUE(type_out());
    EXPECT_EQ(shown_text(), t.sentence);
    EXPECT_TRUE(box->isOpen);
    press_continue();
  }
  EXPECT_FALSE(box->isOpen);
  EXPECT_FALSE(avatar_record->isPaused);
  EXPECT_FALSE(weapons->isPaused);
  // The last words stay up while the box slides away, and go a second later.
  EXPECT_EQ(shown_text(), "Three!");
  frames(55);
  EXPECT_EQ(shown_text(), "Three!");
  frames(10);
  EXPECT_EQ(shown_text(), "");
  EXPECT_EQ(shown_name(), "");
  EXPECT_EQ(shown_portrait(), box->empty);
}

TEST_F(DialogueManagerTest, EOrSpaceGoOnLikeTheButtonButNotWhileTypingOrUnderThePausePanel) {
  // Keys come in at the start of a frame, as the game's own player feeds them.
  std::vector<gc::InputEvent> pending;
  gc::input()->set_event_source([&](uint64_t, std::vector<gc::InputEvent>& out) {
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
  });
  auto tap = [&](gc::Key key) {
    for (auto kind : {gc::InputEvent::Kind::key_down, gc::InputEvent::Kind::key_up}) {
      gc::InputEvent e;
      e.kind = kind;
      e.key = key;
      pending.push_back(e);
      frame();
    }
  };
  box->StartDialogue(dialogue({"First.", "Second.", "Third."}), 0, 1);
  tap(gc::Key::E);  // still typing: locked
  EXPECT_EQ(box->sentences.size(), 2u);
  ASSERT_TRUE(type_out());
  tap(gc::Key::E);
  EXPECT_EQ(box->sentences.size(), 1u);
  ASSERT_TRUE(type_out());
  world.time().time_scale = 0;
  tap(gc::Key::Space);
  EXPECT_EQ(box->sentences.size(), 1u);
  world.time().time_scale = 1;
  tap(gc::Key::Space);
  EXPECT_EQ(box->sentences.size(), 0u);
  ASSERT_TRUE(type_out());
  tap(gc::Key::Space);
  EXPECT_FALSE(box->isOpen);
}

TEST_F(DialogueManagerTest, ContinueReachingAClosedBoxEndsNothingAgain) {
  box->spawnItem = gift_template();
  box->StartDialogue(dialogue({"Bye."}), 0, 1);
  ASSERT_TRUE(type_out());
  press_continue();
  ASSERT_FALSE(box->isOpen);
  // Something else holds the avatar now (the summary screen); a late press while the box
  // slides away must not let it go, nor give anything.
  avatar_record->isPaused = true;
  box->spawnItem = gift_template();
  press_continue();
  EXPECT_TRUE(avatar_record->isPaused);
  EXPECT_EQ(live_named("Gift").size(), 1u);
}

TEST_F(DialogueManagerTest, TwoSpeakersSharingAPortraitStillTakeTurnsByName) {
  Dialogue guards{"Left guard",
                  "Right guard",
                  gc::find_sprite(kPortraitA),
                  gc::find_sprite(kPortraitA),
                  {"Halt.", "Who goes?", "Pass."}};
  box->StartDialogue(guards, 0, 1);
  for (const char* name : {"Left guard", "Right guard", "Left guard"}) {
    EXPECT_EQ(shown_name(), name);
    EXPECT_EQ(shown_portrait(), guards.first_sprite);
    ASSERT_TRUE(type_out());
    press_continue();
  }
  EXPECT_FALSE(box->isOpen);
}

TEST_F(DialogueManagerTest, ASentenceTypesOneCharacterAFrameWithContinueLockedUntilItIsWhole) {
  box->StartDialogue(dialogue({"Hello.", "Next."}), 0, 1);
  // Started between frames, as a test does, the routine's first wait takes the next frame
  // too; a contact hook starts it inside a frame.
  frame();
  for (const std::string prefix : {"H", "He", "Hel", "Hell", "Hello", "Hello."}) {
    EXPECT_EQ(shown_text(), prefix);
    EXPECT_FALSE(continue_open()) << prefix;
    press_continue();  // ignored while it types
    frame();
  }
  EXPECT_EQ(shown_text(), "Hello.");
  EXPECT_TRUE(continue_open());
  EXPECT_FALSE(box->isTyping);
  press_continue();
  EXPECT_EQ(shown_text(), "N");
}

TEST_F(DialogueManagerTest, ANewDialogueDuringTypingStopsTheOldSentenceAndTypesTheNewOneAlone) {
  box->StartDialogue(dialogue({"A rather long first sentence."}), 0, 1);
  frames(3);
  ASSERT_EQ(shown_text(), "A r");
  Dialogue other{"Cid", "Dee", gc::find_sprite(kPortraitB), gc::find_sprite(kPortraitA), {"Go!", "Now."}};
  box->StartDialogue(other, 0, 1);
  EXPECT_EQ(shown_text(), "G");
  EXPECT_TRUE(last_voice().starts_with("dialogue_wyk")) << last_voice();
  // The new dialogue starts from the blank portrait: its own speaker A opens.
  EXPECT_EQ(shown_name(), "Cid");
  EXPECT_EQ(shown_portrait(), other.first_sprite);
  frames(3);  // the first of them passes the start's own wait, as above
  EXPECT_EQ(shown_text(), "Go!");
  frames(30);
  EXPECT_EQ(shown_text(), "Go!");  // nothing of the old sentence comes back
  EXPECT_TRUE(continue_open());
  press_continue();
  EXPECT_EQ(shown_name(), "Dee");
}

TEST_F(DialogueManagerTest, ASentenceCutOffMidTypingNeverLeavesContinueLocked) {
  struct Case {
    const char* what;
    void (*cut)(DialogueFixture&, DialogueManager&);
    bool open_after;
  };
  const Case cases[] = {
      {"a new dialogue whose first sentence is empty",
       [](DialogueFixture& f, DialogueManager& b) {
         b.StartDialogue(f.dialogue({"", "Then this."}), 0, 1);
       },
       true},
      {"continue pressed by code while typing, onto an empty sentence",
       [](DialogueFixture&, DialogueManager& b) { b.DisplayNextSentence(); }, true},
      {"the dialogue ended while typing", [](DialogueFixture&, DialogueManager& b) { b.EndDialogue(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->StartDialogue(dialogue({"Something long to say.", ""}), 0, 1);
    frames(4);
    ASSERT_FALSE(continue_open());
    c.cut(*this, *box);
    frames(40);
    EXPECT_TRUE(continue_open());
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(box->isOpen, c.open_after);
    EXPECT_NE(shown_text(), "Something long to say.");  // the old routine typed no further
    if (box->isOpen) {
      // And the way on still works: continue reaches the end of the dialogue.
      for (int i = 0; i < 3 && box->isOpen; ++i) {
        ASSERT_TRUE(type_out());
        press_continue();
      }
      EXPECT_FALSE(box->isOpen);
    }
    frames(70);
  }
}

TEST_F(DialogueManagerTest, ADialogueOpenedJustAfterAnotherClosedIsNotBlankedByTheOldClearing) {
  box->StartDialogue(dialogue({"Bye."}), 0, 1);
  ASSERT_TRUE(type_out());
  press_continue();
  frames(30);
  box->StartDialogue(dialogue({"Back again, a longer sentence this time."}), 0, 1);
  frames(40);  // past the first dialogue's blanking time
  EXPECT_EQ(shown_name(), "Ann");
  EXPECT_EQ(shown_text(), "Back again, a longer sentence this time.");
  EXPECT_EQ(shown_portrait(), gc::find_sprite(kPortraitA));
}

TEST_F(DialogueManagerTest, TheGiftAppearsAtThePlayersFeetWhenTheBoxClosesAndOnlyOnce) {
  avatar->transform().set_position({2, -1, 0});
  box->spawnItem = gift_template();
  box->StartDialogue(dialogue({"Take it."}), 0, 1);
  ASSERT_TRUE(type_out());
  EXPECT_TRUE(live_named("Gift").empty());
  press_continue();
  ASSERT_EQ(live_named("Gift").size(), 1u);
  EXPECT_FLOAT_EQ(live_named("Gift")[0]->transform().position().x, 2);
  EXPECT_FLOAT_EQ(live_named("Gift")[0]->transform().position().y, -1);
  EXPECT_FALSE(box->spawnItem);

  box->StartDialogue(dialogue({"Nothing more."}), 0, 1);
  ASSERT_TRUE(type_out());
  press_continue();
  EXPECT_EQ(live_named("Gift").size(), 1u);
}

// A boss room: the boss asleep (its movers and health off), its gun with the face off, and
// the boss character; a second character elsewhere in the level is made first.
class BossWakeTest : public DialogueFixture {
 protected:
  BossWakeTest() {
    box->bossMovers = {"TestBossMovement", "TestEnemyFollow"};
    other = world.create_object("OtherCharacter")->add_component<DialogueTrigger>();
    boss = world.create_object("Boss");
    boss->set_tag(tags::Boss);
    health = boss->add_component<EnemyHealth>();
    health->set_enabled(false);
    gun = world.create_object("BossGun", boss);
    gun->set_tag(tags::BossGun);
    face = gun->add_component<enemy_gun_face>();
    face->set_enabled(false);
    speaker = world.create_object("BossCharacter")->add_component<DialogueTrigger>();
    frame();
  }
  gc::Component* mover(const std::string& type) {
    for (const auto& c : boss->components())
      if (c->type_name() == type) return c.get();
    return nullptr;
  }
  // Talks the boss character's entry `which` of `count` through, with the player at `x`.
  void talk_through(float x, int which = 0, int count = 1) {
    avatar->transform().set_position({x, 0, 0});
    box->StartDialogue(dialogue({"You woke me.", "Now fight!"}), which, count, speaker.get());
    for (int i = 0; i < 3 && box->isOpen; ++i) {
      ASSERT_TRUE(type_out());
      press_continue();
    }
    ASSERT_FALSE(box->isOpen);
    frame();
  }
  bool asleep() { return !face->enabled() && !health->enabled(); }

  DialogueTrigger* other = nullptr;
  gc::Ref<DialogueTrigger> speaker;  // empty once the wake has taken the character away
  gc::GameObject* boss = nullptr;
  gc::GameObject* gun = nullptr;
  EnemyHealth* health = nullptr;
  enemy_gun_face* face = nullptr;
};

TEST_F(BossWakeTest, TheLastDialogueEndedWithinTenUnitsOfTheGunWakesTheBossAndTakesOnlyItsCharacter) {
  struct Case {
    float gun_x;
    bool wakes;
  };
  const Case cases[] = {{9, true}, {10, true}, {10.5f, false}, {-30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gun at x = " + std::to_string(c.gun_x));
    // Afresh: asleep again, with the boss character back.
    if (!speaker) speaker = world.create_object("BossCharacter")->add_component<DialogueTrigger>();
    face->set_enabled(false);
    health->set_enabled(false);
    gun->transform().set_position({c.gun_x, 0, 0});
    gc::GameObject* character = &speaker->game_object();
    talk_through(0);
    EXPECT_EQ(face->enabled(), c.wakes);
    EXPECT_EQ(health->enabled(), c.wakes);
    EXPECT_EQ(box->bossGun.get() == gun, c.wakes);
    EXPECT_EQ(live_named("BossCharacter").size(), c.wakes ? 0u : 1u);
    if (!c.wakes) {
      EXPECT_TRUE(character->active_self());
    }
    // The level's other character, the first trigger of the scene, always stays.
    ASSERT_EQ(live_named("OtherCharacter").size(), 1u);
    EXPECT_TRUE(other->game_object().active_self());
    box->bossGun = nullptr;
  }
}

TEST_F(BossWakeTest, OnlyTheLastEntryOfTheCharactersListWakesTheBoss) {
  talk_through(0, 0, 2);
  EXPECT_TRUE(asleep());
  EXPECT_EQ(live_named("BossCharacter").size(), 1u);
  talk_through(0, 1, 2);
  EXPECT_FALSE(asleep());
  EXPECT_TRUE(live_named("BossCharacter").empty());
}

TEST_F(BossWakeTest, TheBossMovementIsWokenBeforeAFollowerAndAFollowerWhenItIsTheOnlyMover) {
  struct Case {
    bool has_movement, has_follow;
    bool movement_on, follow_on;
  };
  const Case cases[] = {{true, true, true, false}, {false, true, false, true}, {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.has_movement) + std::to_string(c.has_follow));
    for (const char* type : {"TestBossMovement", "TestEnemyFollow"})
      if (gc::Component* old = mover(type)) world.destroy(old);
    frame();
    if (c.has_movement) boss->add_component("TestBossMovement")->set_enabled(false);
    if (c.has_follow) boss->add_component("TestEnemyFollow")->set_enabled(false);
    if (!speaker) speaker = world.create_object("BossCharacter")->add_component<DialogueTrigger>();
    health->set_enabled(false);
    talk_through(1);
    EXPECT_TRUE(health->enabled());
    if (c.has_movement) {
      EXPECT_EQ(mover("TestBossMovement")->enabled(), c.movement_on);
    }
    if (c.has_follow) {
      EXPECT_EQ(mover("TestEnemyFollow")->enabled(), c.follow_on);
    }
  }
}

}  // namespace
}  // namespace story_test
