#include "progression/AdsManager.hpp"

#include "common/tags.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"

GC_REGISTER_COMPONENT(AdsManager);

void AdsManager::reflect(gc::Fields<AdsManager>& f) {
  f.shown("video_loaded", [](const AdsManager& a) { return a.rewardBasedVideo && a.rewardBasedVideo->is_loaded(); });
  GC_METHOD(f, RequestRewardBasedVideo);
}

void AdsManager::on_start() {
  gc::Ads& service = gc::ads(world());
  service.initialize([] {});
  rewardBasedVideo = &service.rewarded_video();
}

gc::RewardedVideo& AdsManager::video() {
  // A press before the first frame of this component still reaches the service.
  if (!rewardBasedVideo) on_start();
  return *rewardBasedVideo;
}

void AdsManager::RequestRewardBasedVideo() {
  gc::RewardedVideo& v = video();
  if (v.is_loaded()) {
    showAdd(v);
    return;
  }
  v.load(gc::AdRequestBuilder().build(), gc::ad_unit_id(world()));
}

void AdsManager::showAdd(gc::RewardedVideo& v) {
  if (!v.is_loaded()) {
    RequestRewardBasedVideo();
    return;
  }
  // The video outlives this component (it is the world's): the handler checks that the
  // manager is still there.
  gc::Ref<AdsManager> self = this;
  gc::RewardedVideo* sender = &v;
  v.on_rewarded([self, sender](const gc::AdReward& reward) {
    if (self) self->HandleRewardBasedVideoRewarded(*sender, reward);
  });
  v.show();
}

void AdsManager::HandleRewardBasedVideoRewarded(gc::RewardedVideo&, const gc::AdReward&) {
  if (auto* summary = world().find_component<SummaryUI>()) summary->AfterWatchingAd();
  if (gc::GameObject* p = world().find_with_tag(tags::Player))
    if (auto* avatar = p->get_component<player>()) avatar->Revive();
}
