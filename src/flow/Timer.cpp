#include "flow/Timer.hpp"

#include "common/platform_links.hpp"

GC_REGISTER_COMPONENT(Timer);

void Timer::on_frame() {
  if (!isCounting) {
    platform_links::set_label(&game_object(), "Time: 00:00:00");
    return;
  }
  currentTime += gc::time().delta_time;
  platform_links::set_label(&game_object(), "Time: " + gc::duration_text(currentTime));
}
