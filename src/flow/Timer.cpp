/*
 * Adds up the run time while counting and refreshes the display each frame. The time advances even
 * with no display set, since that check comes after the counting. Visibility is worked out anew
 * from the counting flag and the message box's animator state.
 */
#include "flow/Timer.hpp"

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(Timer);

void Timer::on_frame() {
  std::string display = "Time: 00:00:00";
  if (isCounting) {
    // Scaled frame time: a pause (time scale 0) stops the run time too.
    currentTime += gc::time().delta_time;
    display = "Time: " + gc::duration_text(currentTime);
  }
  if (!countdownText) return;
  countdownText->text = display;
  countdownText->set_enabled(shown());
}

bool Timer::message_on_show() const {
  gc::GameObject* box = world().find_with_tag(tags::WarningBox);
  gc::Animator* fade = box ? box->get_component<gc::Animator>() : nullptr;
  // A missing box or animator counts as no message.
  return fade && fade->is_in_state(anim_states::WarningBox);
}

bool Timer::shown() const { return isCounting && !message_on_show(); }

void Timer::ResetTime() {
  if (isCounting) isCounting = false;
}
