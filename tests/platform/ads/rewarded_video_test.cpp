// The local rewarded-video provider: load delay, the countdown show and the reward event.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ads/ad_countdown.hpp"
#include "platform/ads/local_rewarded_video.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gc {
namespace {

// Steps a World through the life of a rewarded video and checks what the local provider does on
// load, on show and at the reward. A test asks for time in seconds, which the fixture turns into
// steps of this fixed length. The order is load, wait out the delay, show, wait out the countdown;
// the reward then reaches the subscribed callbacks. A video is used up by being shown, so a second
// reward needs the whole sequence again.
constexpr float kFrame = 1.0f / 60.0f;

class RewardedVideoTest : public testing::Test {
 protected:
  RewardedVideoTest() : video(ads(world).rewarded_video()) {
    world.assets().set_roots({std::filesystem::path(GATECRAWL_TEST_DIR) / "platform/ads/fixtures"});
    ads(world).initialize();
  }

  // Rounds to the nearest whole frame, since dividing by an inexact 1/60 could land just under it:
  // 0.9 s gives 54 frames and 1.1 s gives 66.
  void run_seconds(float seconds) { world.run_frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
  AdCountdown* countdown() const { return world.find_component<AdCountdown>(); }
  void load() { video.load(AdRequestBuilder().build(), ad_unit_id(world)); }

  // Declared before video because members are initialised in declaration order, and the
  // constructor takes that reference out of this world.
  World world;
  RewardedVideo& video;
};

TEST_F(RewardedVideoTest, LoadsAfterAShortDelayInRealTime) {
  ASSERT_NE(dynamic_cast<LocalRewardedVideo*>(&video), nullptr);
  EXPECT_FALSE(video.is_loaded());
  load();
  EXPECT_TRUE(video.is_loading());
  world.time().time_scale = 0;  // a paused game does not hold the load up
  run_seconds(0.9f);
  EXPECT_FALSE(video.is_loaded());
  // 12 frames on top of the 54, so the delay has to end between 0.9 s and 1.1 s. The other tests
  // wait 1.1 s for this reason.
  run_seconds(0.2f);
  EXPECT_TRUE(video.is_loaded());
  EXPECT_FALSE(video.is_loading());
}

TEST_F(RewardedVideoTest, ShowCountsDownThenRewardsOnce) {
  int rewards = 0;
  video.on_rewarded([&](const AdReward& r) {
    EXPECT_GT(r.amount, 0);
    ++rewards;
  });
  load();
  run_seconds(1.1f);
  video.show();
  EXPECT_TRUE(video.is_showing());
  EXPECT_FALSE(video.is_loaded());  // used up
  ASSERT_NE(countdown(), nullptr);
  EXPECT_EQ(countdown()->text, "Reward in 5");
  // The screen shows it: a canvas over everything, a backdrop and the label.
  GameObject& overlay = countdown()->game_object();
  ASSERT_NE(overlay.get_component<Canvas>(), nullptr);
  EXPECT_GT(overlay.get_component<Canvas>()->sort_order, 100);
  ASSERT_NE(overlay.find_child("Backdrop"), nullptr);
  EXPECT_NE(overlay.find_child("Backdrop")->get_component<Image>(), nullptr);
  ASSERT_NE(overlay.find_child("Countdown"), nullptr);
  Text* label = overlay.find_child("Countdown")->get_component<Text>();
  ASSERT_NE(label, nullptr);
  // Half of the five seconds are left after 150 frames, and the text rounds the 2.5 up to 3.
  run_seconds(2.5f);
  ASSERT_NE(countdown(), nullptr);
  EXPECT_EQ(countdown()->text, "Reward in 3");
  EXPECT_EQ(label->text, "Reward in 3");
  EXPECT_EQ(rewards, 0);
  // 5.1 s since the show in total, just past the end of the countdown.
  run_seconds(2.6f);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(video.is_showing());
  EXPECT_EQ(countdown(), nullptr);
  // Longer than a full countdown, so a reward repeated by the same show would be counted.
  run_seconds(6);
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideoTest, EverySubscriptionHearsTheRewardOnce) {
  std::vector<std::string> heard;
  int first = video.on_rewarded([&](const AdReward&) { heard.push_back("a"); });
  video.on_rewarded([&](const AdReward&) {
    heard.push_back("b");
    video.on_rewarded([&](const AdReward&) { heard.push_back("late"); });  // waits for the next video
  });
  load();
  run_seconds(1.1f);
  video.show();
  run_seconds(5.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
  // The third is the one that b added while it was being called: registered at once, but not
  // called for this video.
  EXPECT_EQ(video.rewarded_listener_count(), 3u);

  heard.clear();
  // Leaves b and the first late one for the second video. During it b adds another late one, which
  // has to wait in its turn and so is not in the list.
  video.remove_rewarded(first);
  load();
  run_seconds(1.1f);
  video.show();
  run_seconds(5.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"b", "late"}));
}

TEST_F(RewardedVideoTest, ShowWithoutAVideoOnlyWarns) {
  LogCapture log;
  video.show();
  EXPECT_FALSE(video.is_showing());
  EXPECT_EQ(countdown(), nullptr);
  EXPECT_TRUE(log.contains("show without a loaded video"));
  load();
  video.show();  // still loading
  EXPECT_FALSE(video.is_showing());
}

TEST_F(RewardedVideoTest, TheCountdownSurvivesASceneChange) {
  int rewards = 0;
  video.on_rewarded([&](const AdReward&) { ++rewards; });
  load();
  run_seconds(1.1f);
  video.show();
  // Swaps the scene before the countdown has run a single frame, so the reward can only come if
  // the countdown outlives the change.
  world.load_scene_now("ads_room");
  run_seconds(5.1f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideoTest, AdUnitComesFromTheSettings) {
  EXPECT_EQ(ad_unit_id(world), kAdUnitIdPlaceholder);
  world.service<SettingsStore>().set_string(kAdUnitIdKey, "unit/42");
  EXPECT_EQ(ad_unit_id(world), "unit/42");
  load();
  // The cast itself is unchecked; it relies on the provider being the local one, which the first
  // test establishes with a dynamic_cast.
  EXPECT_EQ(static_cast<LocalRewardedVideo&>(video).ad_unit_id(), "unit/42");
  LogCapture log;
  LocalRewardedVideo other(world);
  other.load(AdRequest{}, "");
  EXPECT_FALSE(other.is_loading());
  EXPECT_TRUE(log.contains("no ad unit identifier"));
}

TEST(AdRequestBuilder, DefaultRequestHasNoOptions) {
  AdRequest plain = AdRequestBuilder().build();
  EXPECT_TRUE(plain.keywords.empty());
  EXPECT_FALSE(plain.test_device);
  AdRequest tuned = AdRequestBuilder().add_keyword("dungeon").test_device(true).build();
  EXPECT_EQ(tuned.keywords, (std::vector<std::string>{"dungeon"}));
  EXPECT_TRUE(tuned.test_device);
}

}  // namespace
}  // namespace gc
