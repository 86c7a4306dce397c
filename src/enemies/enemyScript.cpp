#include "enemies/enemyScript.hpp"

#include "enemies/enemy_gun_face.hpp"

GC_REGISTER_COMPONENT(enemyScript);

// Stub: fields only; the brain's start rolls, sight test and states come next.
void enemyScript::reflect(gc::Fields<enemyScript>& f) {
  GC_FIELD(f, enemy);
  GC_FIELD(f, player);
  GC_FIELD(f, g);
  GC_FIELD(f, distance);
  GC_FIELD(f, fov);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, path);
  GC_FIELD(f, kindOfEnemy);
  GC_FIELD(f, aimEnemy);
  GC_FIELD(f, FieldOfView);
  GC_FIELD(f, speed);
  GC_FIELD(f, lastPlayerPos);
  GC_FIELD(f, aimPoint);
  GC_FIELD(f, timer);
  GC_FIELD(f, playSeek);
  GC_FIELD(f, playSaw);
  GC_FIELD(f, e);
  GC_FIELD(f, cantScanThrough);
  GC_FIELD(f, counter);
  GC_FIELD(f, side);
  GC_FIELD(f, f);
}
