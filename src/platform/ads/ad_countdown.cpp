#include "platform/ads/ad_countdown.hpp"

#include <cmath>

#include "platform/ads/local_rewarded_video.hpp"
#include "platform/core/engine.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(AdCountdown, "AdCountdown");

void AdCountdown::reflect(Fields<AdCountdown>& f) {
  f.field("seconds_left", &AdCountdown::seconds_left);
  f.field("text", &AdCountdown::text);
}

void AdCountdown::begin(float seconds) {
  seconds_left = seconds;
  refresh_text();
}

void AdCountdown::refresh_text() {
  text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds_left))));
}

void AdCountdown::on_frame() {
  seconds_left -= world().time().unscaled_delta_time;
  refresh_text();
  if (seconds_left > 0) return;
  // Only the video that put this countdown up may grant its reward.
  auto* video = dynamic_cast<LocalRewardedVideo*>(&ads(world()).rewarded_video());
  if (video && video->is_showing()) video->finish_show();
  else world().destroy(&game_object());
}

}  // namespace gc
