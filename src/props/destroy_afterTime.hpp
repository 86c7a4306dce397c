#pragma once
// Removes its object `time` seconds of game time after it starts: the lifetime of an effect
// that nothing else ends. The wait runs in scaled time, so a pause holds the effect on screen.
#include "platform/core/engine.hpp"

class destroy_afterTime : public gc::Component {
 public:
  float time = 3;  // seconds of game time

  void on_start() override;

  static void reflect(gc::Fields<destroy_afterTime>& f) { GC_FIELD(f, time); }

 private:
  gc::Routine destroy();
};
