#pragma once
// A damage number that pops up over a hit enemy, nudged a little aside, and removes itself.
#include "platform/core/engine.hpp"

class FloatingText : public gc::Component {
 public:
  float DestroyTime = 3;  // seconds until the number removes itself
  gc::Vec3 Offset;        // rolled at start, added to the local position

  static void reflect(gc::Fields<FloatingText>& f) {
    GC_FIELD(f, DestroyTime);
    GC_FIELD(f, Offset);
  }
};
