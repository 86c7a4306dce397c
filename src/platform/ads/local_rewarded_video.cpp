/*
 * Nothing is fetched: load() only notes when the video will be ready, and the loaded and loading
 * states follow from comparing that with the clock. show() uses the request up and puts the
 * countdown on screen, which calls finish_show() when it ends.
 */
#include "platform/ads/local_rewarded_video.hpp"

#include "platform/ads/ad_countdown.hpp"
#include "platform/core/engine.hpp"

namespace gc {

double LocalRewardedVideo::now() const { return world_.time().unscaled_time; }

void LocalRewardedVideo::load(const AdRequest&, const std::string& ad_unit_id) {
  if (ad_unit_id.empty()) {
    log_warning("Ads: no ad unit identifier; the video is not loaded");
    return;
  }
  // During a show this is false, so the next video can be requested then.
  if (is_loaded()) return;  // the loaded video stays
  unit_ = ad_unit_id;
  requested_ = true;
  ready_at_ = now() + load_seconds;  // a new request while loading starts over
}

bool LocalRewardedVideo::is_loaded() const { return requested_ && now() >= ready_at_ && !is_showing(); }

bool LocalRewardedVideo::is_loading() const { return requested_ && now() < ready_at_; }

void LocalRewardedVideo::show() {
  if (!is_loaded()) {
    log_warning("Ads: show without a loaded video");
    return;
  }
  requested_ = false;  // a shown video is used up
  GameObject* overlay = world_.create_object("RewardedVideo");
  overlay->set_keep_alive(true);
  AdCountdown* countdown = overlay->add_component<AdCountdown>();
  countdown->begin(show_seconds);
  overlay_ = overlay;
}

void LocalRewardedVideo::finish_show() {
  if (!overlay_) return;
  world_.destroy(overlay_.get());
  // Cleared before the reward fires, so listeners see the show as over and a second call pays
  // nothing.
  overlay_.reset();
  fire_rewarded(reward);
}

}  // namespace gc
