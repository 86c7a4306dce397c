#include "weapons/thrown_gun_spawn.hpp"

#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(thrown_gun_spawn);

void thrown_gun_spawn::reflect(gc::Fields<thrown_gun_spawn>& f) {
  GC_FIELD(f, guns_script);
  GC_FIELD(f, spawned);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void thrown_gun_spawn::on_start() {}
void thrown_gun_spawn::on_trigger_begin(const gc::Contact&) {}
