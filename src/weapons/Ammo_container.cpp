#include "weapons/Ammo_container.hpp"

GC_REGISTER_COMPONENT(Ammo_container);

void Ammo_container::reflect(gc::Fields<Ammo_container>& f) { GC_FIELD(f, ammo); }
