// The rewarded revive through the engine's local rewarded video: the first press loads, the
// next shows the countdown, and the reward closes the summary and revives the player.
#include "progression/AdsManager.hpp"

#include <gtest/gtest.h>

#include "platform/ads/ad_countdown.hpp"
#include "summary_fixture.hpp"

namespace summary_test {
namespace {

TEST(AdsManagerRevive, LoadThenCountdownThenRevive) {
  SummaryRun run(/*touch=*/true);
  AdsManager* ads = run.world.find_component<AdsManager>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->rewardBasedVideo, nullptr);
  gc::RewardedVideo& video = *ads->rewardBasedVideo;
  run.play_and_die(12, 30);
  const float banked = run.bank();

  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE("video " + std::to_string(watched));
    run.summary->revive();  // nothing loaded yet: the press only loads one
    EXPECT_TRUE(video.is_loading());
    EXPECT_FALSE(video.is_showing());
    run.run_seconds(1.1f);
    EXPECT_TRUE(run.summary_open()) << "a finished load shows nothing by itself";
    run.summary->revive();
    ASSERT_TRUE(video.is_showing());
    EXPECT_EQ(video.rewarded_listener_count(), static_cast<size_t>(watched)) << "each show subscribes once more";
    auto* countdown = run.world.find_component<gc::AdCountdown>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text, "Reward in 5");
    run.run_seconds(4.9f);
    EXPECT_TRUE(run.avatar->isDying) << "not revived before the video is over";
    run.run_seconds(0.3f);
    EXPECT_FALSE(run.summary_open());
    EXPECT_FALSE(run.summary->isOpened);
    EXPECT_FALSE(run.avatar->isPaused);
    EXPECT_FLOAT_EQ(run.avatar->health, run.avatar->maxHealth);
    EXPECT_TRUE(run.timer->isCounting);
    EXPECT_FLOAT_EQ(run.bank(), banked) << "the revive pays nothing";
    if (watched == 1) run.play_and_die(12, 30);  // the same run dies again: no new experience
    EXPECT_FLOAT_EQ(run.bank(), banked);
  }
}

}  // namespace
}  // namespace summary_test
