#pragma once
// The run timer on the object tagged "timer": counts the run's seconds while isCounting and
// shows them on its own label as "Time: hh:mm:ss" ("Time: 00:00:00" while stopped).
#include "platform/core/engine.hpp"

class Timer : public gc::Component {
 public:
  float currentTime = 0;  // seconds of the run
  bool isCounting = true;

  void on_frame() override;
  static void reflect(gc::Fields<Timer>& f) {
    GC_FIELD(f, currentTime);
    GC_FIELD(f, isCounting);
  }
};
