#pragma once
// The game's side of rewarded-video advertising, on the summary screen: the revive button asks
// it for a video, and a watched video closes the summary and revives the player. The SDK is
// the engine's rewarded-video service (gc::ads); its ad unit is the configured "ads_unit_id".
#include "platform/ads/ads.hpp"
#include "platform/core/engine.hpp"

class AdsManager : public gc::Component {
 public:
  gc::RewardedVideo* rewardBasedVideo = nullptr;  // the service's, taken on start

  void on_start() override;

  // Shows the loaded video, or starts loading one; nothing shows when that load finishes,
  // the player presses revive again.
  void RequestRewardBasedVideo();
  // Shows `video` with the reward handler subscribed; each show adds one more subscription,
  // so after the n-th video of a game the handler runs n times (to the same end state).
  void showAdd(gc::RewardedVideo& video);
  void HandleRewardBasedVideoRewarded(gc::RewardedVideo& sender, const gc::AdReward& reward);

  static void reflect(gc::Fields<AdsManager>& f);

 private:
  gc::RewardedVideo& video();
};
