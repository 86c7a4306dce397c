#pragma once
// One enemy gun type: its picture, its projectile and its shot sound (set in the scene).
#include <string>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

struct EnemyGuns {
  gc::SpriteRef sprite;  // picture of the gun
  gc::TemplateRef shot;  // the projectile it fires
  std::string sound;     // sound played at each shot

  static void reflect(gc::Fields<EnemyGuns>& f) {
    GC_FIELD(f, sprite);
    GC_FIELD(f, shot);
    GC_FIELD(f, sound);
  }
};
