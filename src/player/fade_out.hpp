#pragma once
// A short-lived effect (the dash streak): its sprite fades to transparent over `life`
// seconds, then the object removes itself.
#include "platform/core/engine.hpp"

class fade_out : public gc::Component {
 public:
  float life = 0.3f;
  float age = 0;

  void on_frame() override;
  static void reflect(gc::Fields<fade_out>& f) {
    GC_FIELD(f, life);
    GC_FIELD(f, age);
  }
};
