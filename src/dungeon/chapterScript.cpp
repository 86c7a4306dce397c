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
  f.field("chapterText", &chapterScript::chapterText);
  f.field("chapterNameText", &chapterScript::chapterNameText);
  f.field("cnum", &chapterScript::cnum, {0, 9999});
  f.field("cname", &chapterScript::cname);
  f.method("ChapterAnim", &chapterScript::ChapterAnim);
  f.method("TurnOff", &chapterScript::TurnOff);
}
