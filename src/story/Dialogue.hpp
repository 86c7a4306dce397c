#pragma once
// One scripted exchange between two named speakers, filled in on a story character: the
// sentences alternate between them, speaker A (`first`) opening.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

struct Dialogue {
  std::string first;           // speaker A's name
  std::string second;          // speaker B's name
  gc::SpriteRef first_sprite;  // speaker A's portrait
  gc::SpriteRef second_sprite;
  std::vector<std::string> sentences;  // in speaking order

  static void reflect(gc::Fields<Dialogue>& f) {
    GC_FIELD(f, first);
    GC_FIELD(f, second);
    GC_FIELD(f, first_sprite);
    GC_FIELD(f, second_sprite);
    GC_FIELD(f, sentences);
  }
};
