/*
 * Grows a chain of rooms from spawn points that share one set of lists and one counter on the
 * camera's object. Each point picks its list by direction and its entry by a draw weighted by the
 * counter, so the odds move toward index 0 as the chain grows.
 */
#include "dungeon/map_generator.hpp"

#include <algorithm>

#include "common/tags.hpp"
#include "dungeon/dressing.hpp"

GC_REGISTER_COMPONENT(map_generator);

void map_generator::reflect(gc::Fields<map_generator>& f) {
  GC_FIELD(f, direction, {0, 4});
  GC_FIELD(f, spawn);
  GC_FIELD(f, last);
  GC_FIELD(f, list);
  GC_METHOD(f, RandomRoom);
}

void map_generator::on_create() {
  if (gc::GameObject* camera = world().find_with_tag(tags::MainCamera))
    list = camera->get_component<map_sorted_templates>();
}

// The frame callback and this delayed call both lead to RandomRoom; spawn lets only the first of
// them act.
void map_generator::on_start() { invoke("RandomRoom", 0.1f); }

void map_generator::on_frame() { RandomRoom(); }

void map_generator::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::room_spawn || !contact.other) return;
  const map_generator* other = contact.other->get_component<map_generator>();
  if (other && other != this && other->spawn) world().destroy(&game_object());
}

// With 3 entries, counter 12 and r 15 the middle band gives index 1; once counter passes 24 the
// same r gives 0. Bounds are inclusive, so r <= 80 covers 81 of the 100 draws.
int map_generator::chance_for(int r, int length, int counter) {
  int index;
  if (length <= 3) {
    if (counter <= 10)
      index = r <= 80 ? 1 : 2;
    else if (counter <= 24)
      index = r <= 10 ? 0 : r <= 20 ? 1 : 2;
    else
      index = r <= 70 ? 0 : r <= 90 ? 1 : 2;
  } else {
    if (counter <= 10)
      index = r <= 80 ? 1 : r <= 90 ? 2 : 3;
    else if (counter <= 24)
      index = r <= 10 ? 0 : r <= 20 ? 1 : r <= 55 ? 2 : 3;
    else
      index = r <= 70 ? 0 : r <= 80 ? 1 : r <= 90 ? 2 : 3;
  }
  // A short list would be read past its end.
  return std::min(index, std::max(length - 1, 0));
}

int map_generator::chance(int length) {
  const int r = dressing::range(world(), 0, 100);
  return chance_for(r, length, list ? list->counter : 0);
}

void map_generator::RandomRoom() {
  if (spawn) return;
  // Set before the list check, so a point without lists warns once rather than on every frame.
  spawn = true;
  if (!list) {
    gc::log_warning(game_object().name() + ": no room lists on the main camera; nothing grown");
    return;
  }
  if (!last) {
    const std::vector<gc::TemplateRef>* rooms = nullptr;
    switch (direction) {
      case 1:
        rooms = &list->room_templates_up;
        break;
      case 2:
        rooms = &list->room_templates_right;
        break;
      case 3:
        rooms = &list->room_templates_down;
        break;
      case 4:
        rooms = &list->room_templates_left;
        break;
      default:
        break;
    }
    if (rooms && !rooms->empty()) {
      const gc::TemplateRef& room = (*rooms)[static_cast<size_t>(chance(static_cast<int>(rooms->size())))];
      if (room) world().instantiate(room, transform().position());
    }
  }
  // Points marked last and those with no matching list count too, so this can exceed the rooms
  // placed.
  list->counter += 1;
}
