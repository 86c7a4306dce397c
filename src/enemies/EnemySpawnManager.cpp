#include "enemies/EnemySpawnManager.hpp"

#include "common/tags.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(EnemySpawnManager);

void EnemySpawnManager::reflect(gc::Fields<EnemySpawnManager>& f) {
  GC_FIELD(f, walls);
  GC_FIELD(f, isOpen);
  GC_FIELD(f, p);
  GC_METHOD(f, OpenDoors);
  GC_METHOD(f, CloseDoors);
}

void EnemySpawnManager::on_start() {
  if (gc::GameObject* o = world().find_with_tag(tags::Player)) p = o->get_component<player>();
}

void EnemySpawnManager::on_frame() {
  // Without an avatar there is no fight to lock the room for.
  if (!p) return;
  if (p->inCombat && isOpen)
    CloseDoors();
  else if (!p->inCombat && !isOpen)
    OpenDoors();
}

void EnemySpawnManager::OpenDoors() {
  set_barriers(false);
  isOpen = true;
}

void EnemySpawnManager::CloseDoors() {
  set_barriers(true);
  isOpen = false;
}

void EnemySpawnManager::set_barriers(bool active) {
  // A barrier may have gone with its room piece; the rest still follow.
  for (gc::Ref<gc::GameObject>& wall : walls)
    if (wall) wall->set_active(active);
}
