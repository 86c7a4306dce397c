#pragma once
// The run timer on the object tagged "timer": counts the run's seconds while isCounting and
// shows them on countdownText as "Time: hh:mm:ss" ("Time: 00:00:00" while stopped). The
// hours part wraps at a day, so a run past 24 h reads as its hours of the day.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class Timer : public gc::Component {
 public:
  float currentTime = 0;  // seconds of the run; stopping keeps it for the summary screen
  bool isCounting = true;
  gc::Ref<gc::Text> countdownText;  // the display, set in the scene

  void on_frame() override;
  // Stops the timer; the display blanks but currentTime keeps its value.
  void ResetTime();

  static void reflect(gc::Fields<Timer>& f) {
    GC_FIELD(f, currentTime);
    GC_FIELD(f, isCounting);
    GC_FIELD(f, countdownText);
    GC_METHOD(f, ResetTime);
  }
};
