/*
 * Counts a video's remaining seconds down on the unscaled clock and rewrites the label every
 * frame. At zero it hands over to the world's local video, whose finish_show() destroys this
 * object and fires the reward. begin() has to come first: without it seconds_left is 0 and the
 * first frame already ends the countdown.
 */
#include "platform/ads/ad_countdown.hpp"

#include <cmath>

#include "platform/ads/local_rewarded_video.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(AdCountdown, "AdCountdown");

void AdCountdown::reflect(Fields<AdCountdown>& f) {
  GC_FIELD(f, seconds_left);
  GC_FIELD(f, text);
}

namespace {
constexpr int kOverlayCanvasOrder = 1000;  // above the HUD, the summary and the curtain
}

void AdCountdown::begin(float seconds) {
  seconds_left = seconds;
  build_screen();
  refresh_text();
}

void AdCountdown::build_screen() {
  GameObject& root = game_object();
  if (!root.get_component<Canvas>()) root.add_component<Canvas>()->sort_order = kOverlayCanvasOrder;
  GameObject* backdrop = world().create_object("Backdrop", &root);
  backdrop->add_component<UiRect>();  // fills the screen
  backdrop->add_component<Image>()->color = Color{0.02f, 0.02f, 0.05f, 0.92f};
  GameObject* label = world().create_object("Countdown", &root);
  label->add_component<UiRect>();
  Text* t = label->add_component<Text>();
  t->font_size = 16;
  label_ = label;
}

void AdCountdown::refresh_text() {
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when time is up; the clamp keeps a
  // late frame from showing a negative number.
  text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds_left))));
  if (label_)
    if (Text* t = label_->get_component<Text>()) t->text = text;
}

void AdCountdown::on_frame() {
  seconds_left -= world().time().unscaled_delta_time;
  refresh_text();
  if (seconds_left > 0) return;
  // Only the video that put this countdown up may grant its reward.
  auto* video = dynamic_cast<LocalRewardedVideo*>(&ads(world()).rewarded_video());
  // With another provider the cast gives null, and then the countdown just removes itself.
  if (video && video->is_showing())
    video->finish_show();
  else
    world().destroy(&game_object());
}

}  // namespace gc
