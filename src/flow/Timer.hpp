#pragma once
// The run timer on the object tagged "timer".
#include "platform/core/engine.hpp"

class Timer : public gc::Component {
 public:
  float currentTime = 0;  // seconds of the run
  bool isCounting = true;

  void on_frame() override {
    if (isCounting) currentTime += gc::time().delta_time;
  }
  static void reflect(gc::Fields<Timer>& f) {
    f.field("currentTime", &Timer::currentTime);
    f.field("isCounting", &Timer::isCounting);
  }
};
