#include "story/DialogueManager.hpp"

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input.hpp"
#include "player/player.hpp"
#include "story/DialogueTrigger.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(DialogueManager);

namespace {

// The box blanks its portrait, name and text this long after it closes, when its closing
// animation has taken it off the screen.
constexpr float kClearDelay = 1;

}  // namespace

void DialogueManager::reflect(gc::Fields<DialogueManager>& f) {
  f.shown("sentences",
          [](const DialogueManager& m) { return std::vector<std::string>(m.sentences.begin(), m.sentences.end()); });
  GC_FIELD(f, speaker);
  GC_FIELD(f, dialogue_text);
  GC_FIELD(f, dialogue_name);
  GC_FIELD(f, animator);
  GC_FIELD(f, continue_btn);
  GC_FIELD(f, spawnItem);
  GC_FIELD(f, speaker1);
  GC_FIELD(f, speaker2);
  GC_FIELD(f, name1);
  GC_FIELD(f, name2);
  GC_FIELD(f, empty);
  GC_FIELD(f, player);
  GC_FIELD(f, guns);
  GC_FIELD(f, bossGun);
  GC_FIELD(f, playSound);
  GC_FIELD(f, currDialogue);
  GC_FIELD(f, numOfDialogues);
  GC_FIELD(f, talker);
  GC_FIELD(f, bossMovers);
  GC_FIELD(f, bossWakeDistance, {0, 1000});
  GC_FIELD(f, isOpen);
  GC_FIELD(f, isTyping);
  GC_METHOD(f, DisplayNextSentence);
  GC_METHOD(f, ChangeSpeaker);
  GC_METHOD(f, EmptySpeaker);
  GC_METHOD(f, EndDialogue);
}

void DialogueManager::on_start() {
  sentences.clear();
  find_parts();
}

void DialogueManager::find_parts() {
  if (!player)
    if (gc::GameObject* p = world().find_with_tag(tags::Player)) player = p->get_component<::player>();
  if (!guns)
    if (gc::GameObject* g = world().find_with_tag(tags::gun_manager)) guns = g->get_component<::guns>();
}

void DialogueManager::on_frame() {
  // The keyboard's and the controller's way to press continue: the pick-up control (E by
  // default, the game's control for the thing in front of the avatar) or the dash control
  // (Space), as bound. The button's own click keeps its lock while a sentence types. Under the
  // pause panel the controls belong to the panel.
  if (!isOpen || !continue_btn || world().time().time_scale == 0) return;
  gc::Input* in = gc::input();
  if (in && (in->get_action_down(gc::Action::PickUp) || in->get_action_down(gc::Action::Dash))) continue_btn->click();
}

const std::vector<const char*>& DialogueManager::voice_family(const std::string& sentence) {
  static const std::vector<const char*> kQuestion{
      sounds::dialogue_zap1, sounds::dialogue_zap2,  sounds::dialogue_zap3,  sounds::dialogue_zap4,
      sounds::dialogue_zap5, sounds::dialogue_zap6,  sounds::dialogue_zap7,  sounds::dialogue_zap8,
      sounds::dialogue_zap9, sounds::dialogue_zap10, sounds::dialogue_zap11, sounds::dialogue_zap12};
  static const std::vector<const char*> kExclamation{
      sounds::dialogue_wyk1, sounds::dialogue_wyk2, sounds::dialogue_wyk3, sounds::dialogue_wyk4, sounds::dialogue_wyk5,
      sounds::dialogue_wyk6, sounds::dialogue_wyk7, sounds::dialogue_wyk8, sounds::dialogue_wyk9};
  // Numbers 1 and 2 of the statement voices were never recorded.
  static const std::vector<const char*> kStatement{
      sounds::dialogue_ozn,   sounds::dialogue_ozn3,  sounds::dialogue_ozn4,  sounds::dialogue_ozn5,
      sounds::dialogue_ozn6,  sounds::dialogue_ozn7,  sounds::dialogue_ozn8,  sounds::dialogue_ozn9,
      sounds::dialogue_ozn10, sounds::dialogue_ozn11, sounds::dialogue_ozn12, sounds::dialogue_ozn13,
      sounds::dialogue_ozn14, sounds::dialogue_ozn15};
  const char last = sentence.empty() ? '\0' : sentence.back();
  if (last == '?') return kQuestion;
  if (last == '!') return kExclamation;
  return kStatement;
}

void DialogueManager::SaveSpeakers(const Dialogue& dialogue) {
  // Crossed on purpose: ChangeSpeaker's first call shows speaker1, and the first sentence's
  // call swaps to speaker2, so that speaker A opens.
  speaker1 = dialogue.second_sprite;
  speaker2 = dialogue.first_sprite;
  name1 = dialogue.second;
  name2 = dialogue.first;
}

void DialogueManager::StartDialogue(const Dialogue& dialogue, int entry, int entries, DialogueTrigger* from) {
  find_parts();
  platform_links::show_cursor();
  currDialogue = entry;
  numOfDialogues = entries;
  talker = from;
  if (player) player->isPaused = true;
  if (guns) guns->isPaused = true;
  isOpen = true;
  if (animator) animator->set_bool(anim_params::isOpen, true);

  // Whatever the box showed before (a dialogue cut short, or one closed less than a second
  // ago whose blanking is still due) goes now: the new one starts from the blank portrait,
  // so its speakers take their turns A, B, A, and no late blanking wipes it.
  stop_typing();
  ++clearingRun_;
  EmptySpeaker();

  sentences.clear();
  for (const std::string& s : dialogue.sentences) sentences.push_back(s);
  SaveSpeakers(dialogue);
  ChangeSpeaker();
  DisplayNextSentence();
}

void DialogueManager::ChangeSpeaker() {
  playSound = true;
  if (!speaker) return;
  // The turns are kept by which speaker the box last put up, not by comparing portraits: two
  // speakers who share a portrait, or a speaker without one, still take turns by name.
  if (blank_) {
    speaker->sprite = speaker1;
    blank_ = false;
    showsSpeaker1_ = true;
    return;
  }
  speaker->keep_aspect = true;
  if (showsSpeaker1_) {
    if (dialogue_name) dialogue_name->text = name2;
    speaker->sprite = speaker2;
  } else {
    if (dialogue_name) dialogue_name->text = name1;
    speaker->sprite = speaker1;
  }
  showsSpeaker1_ = !showsSpeaker1_;
}

void DialogueManager::DisplayNextSentence() {
  // A press that reaches a closed box (its button while it slides away) has nothing to end:
  // ending again would wake the boss and let the avatar go a second time.
  if (!isOpen) return;
  if (sentences.empty()) {
    EndDialogue();
    return;
  }
  std::string sentence = sentences.front();
  sentences.pop_front();
  ChangeSpeaker();
  stop_typing();
  isTyping = true;
  start_routine(TypeSentence(std::move(sentence), typingRun_));
}

void DialogueManager::set_continue(bool interactable) {
  if (continue_btn) continue_btn->interactable = interactable;
}

void DialogueManager::stop_typing() {
  // A routine cut off between its lock and its unlock would leave the button locked for good:
  // the routine's number goes, so it ends at its next step without touching the button, and
  // the button is given back here.
  ++typingRun_;
  isTyping = false;
  set_continue(true);
}

gc::Routine DialogueManager::TypeSentence(std::string sentence, int run) {
  if (playSound) {
    playSound = false;
    const std::vector<const char*>& family = voice_family(sentence);
    const char* voice = family[static_cast<size_t>(gc::random::range(0, static_cast<int>(family.size())))];
    if (AudioManager* registry = AudioManager::instance(world())) registry->Play(voice);
  }
  if (dialogue_text) dialogue_text->text.clear();
  for (char c : sentence) {
    set_continue(false);
    if (dialogue_text) dialogue_text->text += c;
    co_await gc::next_frame();
    if (run != typingRun_) co_return;  // a newer sentence took over and gave the button back
    set_continue(true);
  }
  isTyping = false;
}

void DialogueManager::EndDialogue() {
  find_parts();
  stop_typing();
  if (spawnItem) {
    world().instantiate(spawnItem, player ? player->transform().position() : gc::Vec3{});
    spawnItem = {};
  }
  isOpen = false;
  if (animator) animator->set_bool(anim_params::isOpen, false);
  start_routine(ClearAfter(kClearDelay, ++clearingRun_));
  if (player) player->isPaused = false;
  if (guns) guns->isPaused = false;
  if (numOfDialogues == currDialogue + 1) wake_boss();
  talker = nullptr;
  platform_links::hide_cursor();
}

gc::Routine DialogueManager::ClearAfter(float seconds, int run) {
  co_await gc::wait_seconds(seconds);
  if (run == clearingRun_) EmptySpeaker();
}

void DialogueManager::EmptySpeaker() {
  if (speaker) speaker->sprite = empty;
  blank_ = true;
  if (dialogue_text) dialogue_text->text.clear();
  if (dialogue_name) dialogue_name->text.clear();
}

void DialogueManager::wake_boss() {
  if (!player) return;
  const gc::Vec2 at = player->transform().position().xy();
  gc::GameObject* gun = nullptr;
  for (gc::GameObject* candidate : world().find_all_with_tag(tags::BossGun))
    if (gc::distance(candidate->transform().position().xy(), at) <= bossWakeDistance) {
      gun = candidate;
      break;
    }
  if (!gun) return;
  bossGun = gun;

  // The character whose last words these were leaves the room: the boss is awake, and it has
  // nothing more to say. Any other character of the level stays where it is.
  if (DialogueTrigger* leaving = talker.get()) {
    leaving->game_object().set_active(false);
    world().destroy(&leaving->game_object());
  }
  if (auto* face = gun->get_component_in_children<enemy_gun_face>(true)) face->set_enabled(true);
  gc::GameObject* boss = world().find_with_tag(tags::Boss);
  if (!boss) return;
  bool moved = false;
  for (const std::string& mover : bossMovers) {
    for (const auto& c : boss->components())
      if (c->type_name() == mover) {
        c->set_enabled(true);
        moved = true;
        break;
      }
    if (moved) break;
  }
  if (auto* health = boss->get_component<EnemyHealth>()) health->set_enabled(true);
}
