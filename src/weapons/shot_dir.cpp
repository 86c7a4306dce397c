#include "weapons/shot_dir.hpp"

#include "player/player.hpp"

GC_REGISTER_COMPONENT(shot_dir);

void shot_dir::reflect(gc::Fields<shot_dir>& f) {
  GC_FIELD(f, shot_explode);
  GC_FIELD(f, moveSpeed);
  GC_FIELD(f, thrust);
  GC_FIELD(f, knockTime);
  GC_FIELD(f, shot_particle);
  GC_FIELD(f, shot_light);
  GC_FIELD(f, damage);
  GC_FIELD(f, enemyOrBoss);
  GC_FIELD(f, p);
  GC_METHOD(f, hit);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void shot_dir::on_start() {}
void shot_dir::on_frame() {}
void shot_dir::on_trigger_begin(const gc::Contact&) {}
void shot_dir::hit() {}
gc::Routine shot_dir::KnockCo(gc::Ref<gc::Rigidbody>) { co_return; }
