#pragma once
// The dialogue box, one for the whole game on the long-lived interface: a portrait, the
// speaker's name, the sentence typed out one character per frame and a continue button
// (E or Space do what the button does). While it is open the avatar and the weapons stand
// still. The end of a boss character's last dialogue near the boss's gun wakes the boss.
#include <deque>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "story/Dialogue.hpp"

class player;
class guns;
class DialogueTrigger;

class DialogueManager : public gc::Component {
 public:
  std::deque<std::string> sentences;  // still to be spoken, first in first out
  gc::Ref<gc::Image> speaker;         // the portrait
  gc::Ref<gc::Text> dialogue_text;
  gc::Ref<gc::Text> dialogue_name;
  gc::Ref<gc::Animator> animator;  // bool "isOpen"
  gc::Ref<gc::Button> continue_btn;
  gc::TemplateRef spawnItem;  // a gift to put at the avatar's feet when the dialogue ends
  gc::SpriteRef speaker1, speaker2;
  std::string name1, name2;
  gc::SpriteRef empty;  // the blank portrait
  gc::Ref<::player> player;
  gc::Ref<::guns> guns;
  gc::Ref<gc::GameObject> bossGun;
  bool playSound = true;  // the next sentence still has to play its voice
  int currDialogue = 0;
  int numOfDialogues = 0;
  // The character whose dialogue is open: the one a boss wake takes away.
  gc::Ref<DialogueTrigger> talker;
  // The boss's movers by their type names, the first the boss carries being the one woken.
  std::vector<std::string> bossMovers{"BossMovement", "EnemyFollow"};
  float bossWakeDistance = 10;
  bool isOpen = false;  // state: the box is up (mirrors the animator's "isOpen")
  bool isTyping = false;

  void on_start() override;
  void on_frame() override;

  // `entry` of the `entries` dialogues of the character `from` (none when code opens the box).
  void StartDialogue(const Dialogue& dialogue, int entry, int entries, DialogueTrigger* from = nullptr);
  void SaveSpeakers(const Dialogue& dialogue);
  void DisplayNextSentence();
  void ChangeSpeaker();
  void EmptySpeaker();
  void EndDialogue();

  // The voices a sentence may start with, by its closing character: a question, an
  // exclamation, or anything else; the typing plays one of them, drawn at random.
  static const std::vector<const char*>& voice_family(const std::string& sentence);

  static void reflect(gc::Fields<DialogueManager>& f);

 private:
  void find_parts();
  void set_continue(bool interactable);
  void stop_typing();
  void wake_boss();
  gc::Routine TypeSentence(std::string sentence, int run);
  gc::Routine ClearAfter(float seconds, int run);
  int typingRun_ = 0;    // each sentence's routine types only while this is still its number
  int clearingRun_ = 0;  // likewise for the blanking after the box closes
  bool blank_ = true;    // the portrait shows `empty`
  bool showsSpeaker1_ = false;
};
