/*
 * Registers the lists and counter; map_generator picks from the four side lists and raises counter
 * as its points act.
 */
#include "dungeon/map_sorted_templates.hpp"

GC_REGISTER_COMPONENT(map_sorted_templates);

void map_sorted_templates::reflect(gc::Fields<map_sorted_templates>& f) {
  GC_FIELD(f, room_templates_up);
  GC_FIELD(f, room_templates_right);
  GC_FIELD(f, room_templates_down);
  GC_FIELD(f, room_templates_left);
  GC_FIELD(f, room_blank);
  GC_FIELD(f, counter, {0, 1000000});
}
