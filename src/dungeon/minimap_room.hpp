#pragma once
// One minimap icon: the cell of the room it stands for.
#include "platform/core/engine.hpp"

class minimap_room : public gc::Component {
 public:
  float X = 0;
  float Y = 0;
  static void reflect(gc::Fields<minimap_room>& f) {
    GC_FIELD(f, X);
    GC_FIELD(f, Y);
  }
};
