/*
 * Mirrors the player's presence in a trigger area onto an animator flag; contacts with other tags,
 * or an unset animator, change nothing.
 */
#include "flow/level.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(level);

void level::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player && anim) anim->set_bool(anim_params::isOpened, true);
}

void level::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player && anim) anim->set_bool(anim_params::isOpened, false);
}
