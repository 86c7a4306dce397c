#pragma once
// The local rewarded-video provider: a load finishes after `load_seconds` of real time, a show
// covers the screen with a countdown of `show_seconds` (the AdCountdown object) and then
// grants the reward. Real time, so neither a pause nor a slowed game stretches the video.
#include "platform/ads/ads.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace gc {

class LocalRewardedVideo : public RewardedVideo {
 public:
  explicit LocalRewardedVideo(World& world) : world_(world) {}
  float load_seconds = 1.0f;
  float show_seconds = 5.0f;
  AdReward reward;

  void load(const AdRequest& request, const std::string& ad_unit_id) override;
  bool is_loaded() const override;
  bool is_loading() const override;
  bool is_showing() const override { return static_cast<bool>(overlay_); }
  void show() override;

  // The countdown object reports the end of the video.
  void finish_show();
  const std::string& ad_unit_id() const { return unit_; }

 private:
  double now() const;
  World& world_;
  std::string unit_;
  bool requested_ = false;
  double ready_at_ = 0;
  Ref<GameObject> overlay_;  // the countdown on screen while a video plays
};

}  // namespace gc
