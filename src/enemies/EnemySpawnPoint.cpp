/*
 * Destroys its own object when a persisting trigger contact is tagged wall.
 */
#include "enemies/EnemySpawnPoint.hpp"

#include "common/tags.hpp"

GC_REGISTER_COMPONENT(EnemySpawnPoint);

void EnemySpawnPoint::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag == tags::wall) world().destroy(&game_object());
}
