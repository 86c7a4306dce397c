/*
 * Places one character of the current chapter's story at a randomly drawn spawn point. The
 * position in the cast lives on the room controller, so successive spawners take successive
 * characters instead of repeating one.
 */
#include "dungeon/SpawnNPC.hpp"

#include "common/tags.hpp"
#include "dungeon/RoomController.hpp"
#include "dungeon/chapterScript.hpp"

GC_REGISTER_COMPONENT(SpawnNPC);

void SpawnNPC::spawnNPC() {
  gc::GameObject* holder = world().find_with_tag(tags::RoomController);
  roomController = holder ? holder->get_component<RoomController>() : nullptr;
  auto* banner = world().find_component<chapterScript>();
  whichStory = banner ? banner->cnum - 1 : -1;

  // An empty list leaves no valid index, which is why point is checked against the size before
  // use.
  int point = gc::random::range(0, static_cast<int>(spawnPoints.size()));
  RoomController* controller = roomController.get();
  if (controller && whichStory >= 0 && whichStory < static_cast<int>(controller->story.size())) {
    const std::vector<gc::TemplateRef>& characters = controller->story[whichStory].NPC;
    gc::GameObject* spot = point < static_cast<int>(spawnPoints.size()) ? spawnPoints[point].get() : nullptr;
    if (!spot) {
      gc::log_warning("SpawnNPC: " + game_object().name() + " has no spawn point");
    } else if (controller->currentToSpawn < static_cast<int>(characters.size())) {
      // A root of the level scene, so it stays when the room is replaced by the boss room.
      world().instantiate(characters[controller->currentToSpawn], spot->transform().position());
      controller->currentToSpawn += 1;
    }
  }
  // Comes only after the spot's position has been read, since the points may sit under the holder;
  // the component then switches itself off.
  if (spawnPointsHolder) world().destroy(spawnPointsHolder.get());
  set_enabled(false);
}

void SpawnNPC::reflect(gc::Fields<SpawnNPC>& f) {
  GC_FIELD(f, spawnPoints);
  GC_FIELD(f, spawnPointsHolder);
  GC_FIELD(f, whichStory);
  GC_FIELD(f, roomController);
  GC_METHOD(f, spawnNPC);
}
