/*
 * Fills the banner's texts from the stored number and name and plays its opening animation,
 * skipping a text or animator that is absent; switching the object off is a separate call.
 */
#include "dungeon/chapterScript.hpp"

#include "common/anims.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(chapterScript);

void chapterScript::ChapterAnim() {
  if (chapterText) chapterText->text = "Chapter " + std::to_string(cnum);
  if (chapterNameText) chapterNameText->text = cname;
  if (auto* animator = get_component<gc::Animator>()) animator->play(anim_states::ChapterOpen);
}

void chapterScript::TurnOff() { game_object().set_active(false); }

void chapterScript::reflect(gc::Fields<chapterScript>& f) {
  GC_FIELD(f, chapterText);
  GC_FIELD(f, chapterNameText);
  GC_FIELD(f, cnum, {0, 9999});
  GC_FIELD(f, cname);
  GC_METHOD(f, ChapterAnim);
  GC_METHOD(f, TurnOff);
}
