#pragma once
// Removes its object 2 s of game time after it starts: the lifetime of a blast's fire and
// smoke, which outlast the blast itself but not by long.
#include "platform/core/engine.hpp"

class ParticleDamasge : public gc::Component {
 public:
  static constexpr float kLifetime = 2;  // seconds of game time from the start hook

  void on_start() override;
  // Removes the object.
  void dest();

  static void reflect(gc::Fields<ParticleDamasge>& f) { GC_METHOD(f, dest); }
};
