#pragma once
// A damage number that pops up over a hit enemy, nudged a little aside, and removes itself.
// The number itself is the Text on the popup (or a child of it); the hit writes it.
#include "platform/core/engine.hpp"

class FloatingText : public gc::Component {
 public:
  // Furthest the popup is nudged on each axis, world units.
  static constexpr float kNudge = 0.5f;

  float DestroyTime = 3;  // seconds until the number removes itself
  gc::Vec3 Offset;        // rolled at start, added to the local position

  void on_start() override;

  static void reflect(gc::Fields<FloatingText>& f) {
    GC_FIELD(f, DestroyTime);
    GC_FIELD(f, Offset);
  }
};
