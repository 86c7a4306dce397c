/*
 * Plays the named state on the linked animator when the player enters; with no animator linked,
 * the contact is ignored.
 */
#include "story/TriggerAnim.hpp"

#include "common/tags.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(TriggerAnim);

void TriggerAnim::reflect(gc::Fields<TriggerAnim>& f) {
  GC_FIELD(f, animator);
  GC_FIELD(f, animName);
}

void TriggerAnim::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player || !animator) return;
  animator->play(animName);
}
