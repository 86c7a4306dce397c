#pragma once
// The run timer on the object tagged "timer": counts the run's seconds while isCounting and
// shows them on countdownText as "Time: hh:mm:ss" ("Time: 00:00:00" while stopped). The
// hours part wraps at a day, so a run past 24 h reads as its hours of the day.
//
// The display is drawn only while the run is timed: a stopped timer has no time of its own
// to show (the hub, the tutorial, and the summary, which shows the run's time itself, would
// otherwise sit over a HUD reading 00:00:00). It also gives its place at the top of the
// screen to the message box (tag "WarningBox") for as long as a message plays there.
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
  // Whether the display is drawn this frame: counting, and no message on show over it.
  bool shown() const;

  static void reflect(gc::Fields<Timer>& f) {
    GC_FIELD(f, currentTime);
    GC_FIELD(f, isCounting);
    GC_FIELD(f, countdownText);
    GC_METHOD(f, ResetTime);
  }

 private:
  bool message_on_show() const;
};
