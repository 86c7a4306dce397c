/*
 * Destroys its own object when it touches something tagged as start room.
 */
#include "dungeon/destroyer.hpp"

#include "common/tags.hpp"

GC_REGISTER_COMPONENT(destroyer);

void destroyer::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag == tags::start_room) world().destroy(&game_object());
}
