#pragma once
// A piece cut from a health bar: it waits, falls, fades and removes itself.
#include "platform/core/engine.hpp"

class HealthBarCutFallDown : public gc::Component {
 public:
  float fallDownTimer = 0.6f;  // seconds before the piece falls
  float fadeTimer = 0.5f;      // seconds of falling before it fades

  static void reflect(gc::Fields<HealthBarCutFallDown>& f) {
    GC_FIELD(f, fallDownTimer);
    GC_FIELD(f, fadeTimer);
  }
};
