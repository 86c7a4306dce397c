// The music player: the stored switch, the background playlist and the attack track.
#include "audio/soundtrack.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_system.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {

// Drives the music player through a small fixture scene, frame by frame, and watches its two
// channels, s for the background and a for the attack track, along with its flags and the "music"
// value in the settings store. A test that wants music on must store 1 before calling load,
// because the player reads the value when the scene creates it. Seeding the random generator in
// the constructor makes the drawn playlist repeat from run to run.
class SoundtrackTest : public ::testing::Test {
 protected:
  SoundtrackTest() {
    world.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/audio/fixtures"});
    gc::install_audio(world, true);
    gc::random::seed(7);
  }
  soundtrack& load(const char* scene = "audio_music") {
    world.load_scene_now(scene);
    soundtrack* t = world.find_component<soundtrack>();
    EXPECT_TRUE(t);
    return *t;
  }
  gc::SettingsStore& store() { return world.service<gc::SettingsStore>(); }
  gc::LogCapture quiet_log;  // the player logs a line for every track it starts
  gc::World world;
};

TEST_F(SoundtrackTest, FreshStoreGivesMusicOffUntilTheFirstPress) {
  soundtrack& t = load();
  world.run_frames(3);
  EXPECT_FALSE(t.isPlaying);
  EXPECT_FALSE(t.isEnable);
  EXPECT_FALSE(t.s->is_playing());
  // The fallback of -1 tells a missing key from a stored 0, so this shows that the player itself
  // wrote the 0.
  EXPECT_EQ(store().get_int("music", -1), 0);
  gc::LogCapture log;
  t.SoundsVol();
  EXPECT_TRUE(t.isPlaying);
  EXPECT_EQ(store().get_int("music", -1), 1);
  // The press changes the flag and the stored value at once; the channel is checked only after a
  // frame has run.
  world.step_frame();
  EXPECT_TRUE(t.s->is_playing());
  EXPECT_EQ(log.count("random clip"), 1);
}

TEST_F(SoundtrackTest, TheSwitchButtonShowsAndTogglesTheState) {
  soundtrack& t = load();
  world.step_frame();
  auto* label = world.find_by_name("MusicLabel")->get_component<gc::Text>();
  auto* button = world.find_by_name("MusicButton")->get_component<gc::Button>();
  EXPECT_EQ(label->text, "MUSIC: OFF");
  EXPECT_EQ(button->color.to_hex(), "#ff0000ff");
  // No frame is stepped after the click, so the label and colour must change within the click
  // itself.
  button->click();
  EXPECT_TRUE(t.isPlaying);
  EXPECT_EQ(label->text, "MUSIC: ON");
  EXPECT_EQ(button->color.to_hex(), "#ff9900ff");
}

TEST_F(SoundtrackTest, StoredOneStartsWithMusicOn) {
  store().set_int("music", 1);
  soundtrack& t = load();
  EXPECT_FALSE(t.isPlaying);  // read on creation, inverted on start
  world.step_frame();
  EXPECT_TRUE(t.isPlaying);
  EXPECT_TRUE(t.s->is_playing());
  EXPECT_EQ(store().get_int("music", -1), 1);
}

TEST_F(SoundtrackTest, TheBackgroundNeverDrawsTracksSevenOrEight) {
  store().set_int("music", 1);
  soundtrack& t = load();
  std::set<std::string> heard;
  std::string last;
  // At 60 frames a second this is 50 seconds of play, which has to be long enough for each of
  // tracks 0 to 6 to come up at least once.
  for (int frame = 0; frame < 3000; ++frame) {
    world.step_frame();
    // The assignment inside insert also updates last, so a name is recorded only when the clip
    // changes.
    if (t.s->clip.name != last) heard.insert(last = t.s->clip.name);
  }
  EXPECT_EQ(heard.count("test_track7"), 0u);
  EXPECT_EQ(heard.count("test_track8"), 0u);
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(heard.count("test_track" + std::to_string(k)), 1u) << k;
}

TEST_F(SoundtrackTest, BackgroundTrackTakesTheEntrysSettings) {
  store().set_int("music", 1);
  soundtrack& t = load();
  world.step_frame();
  EXPECT_FLOAT_EQ(t.s->volume, 0.6f);
  EXPECT_FALSE(t.s->loop);
}

TEST_F(SoundtrackTest, AttackTrackStartsOnceAndAgainOnlyAfterItEnds) {
  soundtrack& t = load();
  world.step_frame();
  gc::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {  // 0.05 s: the attack track plays three frames
    t.PlayAttackSound();
    world.step_frame();
  }
  // Three calls but one log line: a call made while the track is still playing does not restart
  // it.
  EXPECT_EQ(log.count("Attack musiccc lalalalalal"), 1);
  EXPECT_EQ(t.a->clip.name, "test_track8");
  // It plays over a switched-off background and ignores the switch.
  EXPECT_FALSE(t.isPlaying);
  // Five frames have now passed since the first call, more than the three the clip lasts.
  world.run_frames(2);
  EXPECT_FALSE(t.a->is_playing());
  t.PlayAttackSound();
  EXPECT_EQ(log.count("Attack musiccc lalalalalal"), 2);
}

TEST_F(SoundtrackTest, SwitchingOffStopsBothChannels) {
  store().set_int("music", 1);
  soundtrack& t = load();
  world.step_frame();
  t.PlayAttackSound();
  // Both channels must be sounding first, or the checks that they stopped would prove nothing.
  ASSERT_TRUE(t.s->is_playing() && t.a->is_playing());
  t.SoundsVol();
  EXPECT_FALSE(t.s->is_playing());
  EXPECT_FALSE(t.a->is_playing());
  EXPECT_FALSE(t.isEnable);
  EXPECT_EQ(store().get_int("music", -1), 0);
  // Further frames show that the background is not started again while the switch is off.
  world.run_frames(5);
  EXPECT_FALSE(t.s->is_playing());
}

TEST_F(SoundtrackTest, TheChannelsLiveOnThePlayersObject) {
  soundtrack& t = load();
  EXPECT_EQ(&t.s->game_object(), &t.game_object());
  EXPECT_EQ(&t.a->game_object(), &t.game_object());
  // Separate channels let the attack track sound without taking over the background's clip.
  EXPECT_NE(t.s.get(), t.a.get());
}

TEST_F(SoundtrackTest, AShortTableWarnsOnceInsteadOfFailing) {
  store().set_int("music", 1);
  // The capture starts before load so that a warning given while the scene loads is counted too.
  gc::LogCapture log;
  soundtrack& t = load("audio_music_short");
  // A warning repeated on every frame would push the count far above 1 here, and the attack call
  // that follows must not add another.
  world.run_frames(200);
  t.PlayAttackSound();
  EXPECT_EQ(log.count("at least 9"), 1);
  EXPECT_FALSE(t.a->is_playing());
}

}  // namespace
