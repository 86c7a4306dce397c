/*
 * Answers the fixture's questions by looking objects up by tag or child name, so a missing object
 * gives a plain result instead of a null access.
 */
#include "dungeon_fixture.hpp"

#include "platform/anim/animator.hpp"
#include "platform/ui/text.hpp"

namespace dungeon_test {

bool DungeonFixture::curtain_open() const {
  gc::GameObject* curtain = world.find_with_tag("loading");
  auto* animator = curtain ? curtain->get_component<gc::Animator>() : nullptr;
  // The flag reads inversely: the curtain counts as open while isOpened is false.
  return animator && !animator->get_bool("isOpened");
}

void DungeonFixture::clear_world() {
  if (world.objects().empty()) return;
  for (gc::GameObject* o : world.objects())
    if (!o->parent()) world.destroy(o);
  world.step_frame();
}

std::string DungeonFixture::loading_text() const {
  gc::GameObject* label = world.find_with_tag("loadingText");
  auto* text = label ? label->get_component<gc::Text>() : nullptr;
  return text ? text->text : "";
}

int DungeonFixture::wall_pieces(Room* room, const std::string& side) const {
  if (!room) return -1;
  gc::GameObject* piece = room->game_object().find_child("WallDoor_" + side);
  // A piece still waiting to be destroyed already counts as gone.
  return piece && !piece->destroy_pending() ? 1 : 0;
}

}  // namespace dungeon_test
