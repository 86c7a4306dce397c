#include "enemies/loot_follow.hpp"

GC_REGISTER_COMPONENT(loot_follow);

// Stub: fields only; the orb neither homes in nor pays out yet.
void loot_follow::reflect(gc::Fields<loot_follow>& f) {
  GC_FIELD(f, exp);
  GC_FIELD(f, randomDev);
  GC_FIELD(f, MinModifier);
  GC_FIELD(f, MaxModifier);
  GC_FIELD(f, isFollowing);
  GC_FIELD(f, Target);
  GC_FIELD(f, Player);
  GC_FIELD(f, exp_anim);
  GC_FIELD(f, _velocity);
}
