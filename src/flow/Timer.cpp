#include "flow/Timer.hpp"

GC_REGISTER_COMPONENT(Timer);

void Timer::on_frame() {
  std::string display = "Time: 00:00:00";
  if (isCounting) {
    // Scaled frame time: a pause (time scale 0) stops the run time too.
    currentTime += gc::time().delta_time;
    display = "Time: " + gc::duration_text(currentTime);
  }
  if (countdownText) countdownText->text = display;
}

void Timer::ResetTime() {
  if (isCounting) isCounting = false;
}
