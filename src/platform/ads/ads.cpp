/*
 * Keeps the reward listeners and sets up the advertising service of a world, binding it to the
 * local provider on first use through ads().
 */
#include "platform/ads/ads.hpp"

#include <algorithm>

#include "platform/ads/local_rewarded_video.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {

int RewardedVideo::on_rewarded(RewardedListener listener) {
  int id = next_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void RewardedVideo::remove_rewarded(int id) {
  // Ids count up and are not handed out again, so removing one twice cannot hit another listener.
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void RewardedVideo::fire_rewarded(const AdReward& reward) {
  // A copy: a listener may subscribe again (the summary screen does on every show).
  auto listeners = listeners_;
  // A listener removed during this loop is still called for the current reward.
  for (const auto& [id, listener] : listeners)
    if (listener) listener(reward);
}

Ads::Ads() = default;
Ads::~Ads() = default;

void Ads::bind(World& world) {
  if (world_) return;
  world_ = &world;
  // A provider installed before the first ads() call is kept.
  if (!video_) video_ = std::make_unique<LocalRewardedVideo>(world);
}

void Ads::initialize(std::function<void()> done) {
  initialized_ = true;
  if (done) done();
}

Ads& ads(World& world) {
  Ads& service = world.service<Ads>();
  service.bind(world);
  return service;
}

std::string ad_unit_id(World& world) {
  return world.service<SettingsStore>().get_string(kAdUnitIdKey, kAdUnitIdPlaceholder);
}

}  // namespace gc
