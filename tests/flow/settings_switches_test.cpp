// The settings panel's switches as shipped in the pause menu: they show and flip the sound
// registry's and the scene music player's state, which the two store; without a music
// player the music switch flips the stored state that the next player starts from.
#include "flow/settings_switches.hpp"

#include <gtest/gtest.h>

#include "audio/AudioManager.hpp"
#include "audio/soundtrack.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"

namespace {

constexpr const char* kSoundSwitch = "PausePanel/Settings/Panel/Face/SoundSwitch/Face";
constexpr const char* kMusicSwitch = "PausePanel/Settings/Panel/Face/MusicSwitch/Face";

struct SettingsScene {
  explicit SettingsScene(bool music_player) {
    world.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/audio/fixtures", gc::AssetStore::default_root()});
    gc::install_audio(world, true);
    world.load_scene_now("audio_registry");  // the registry survives the next scene
    if (music_player) world.load_scene_now("audio_music");
    registry = world.find_component<AudioManager>();
    music = world.find_component<soundtrack>();
    menu = world.instantiate("ui/pause_menu", {});
    menu->find_child("PausePanel")->set_active(true);
    world.step_frame();
    world.step_frame();  // the music player's start hook has run once the menu shows
  }
  gc::GameObject* part(const std::string& path) const { return menu->find_child(path); }
  std::string label(const char* switch_path) const {
    return part(std::string(switch_path) + "/Label")->get_component<gc::Text>()->text;
  }
  gc::Color colour(const char* switch_path) const { return part(switch_path)->get_component<gc::Button>()->color; }
  void press(const char* switch_path) {
    part(switch_path)->get_component<gc::Button>()->click();
    world.step_frame();
  }
  gc::SettingsStore& store() { return world.service<gc::SettingsStore>(); }

  gc::LogCapture quiet_log;  // the music player logs every track it starts
  gc::World world;
  AudioManager* registry = nullptr;
  soundtrack* music = nullptr;
  gc::GameObject* menu = nullptr;
};

TEST(SettingsSwitchesTest, SwitchesShowFlipAndStoreTheState) {
  struct Case {
    const char* what;
    bool music_player;
    const char* which;
    int presses;
    bool on;  // after the presses
    const char* key;
    int stored;
    const char* label;
  };
  const Case cases[] = {
      {"fresh store: effects on", false, kSoundSwitch, 0, true, "sounds", 0, "SOUNDS: ON"},
      {"sound switch once: muted", false, kSoundSwitch, 1, false, "sounds", 1, "SOUNDS: OFF"},
      {"sound switch twice: on again", true, kSoundSwitch, 2, true, "sounds", 0, "SOUNDS: ON"},
      {"fresh store: music off", true, kMusicSwitch, 0, false, "music", 0, "MUSIC: OFF"},
      {"music switch once: playing", true, kMusicSwitch, 1, true, "music", 1, "MUSIC: ON"},
      {"music switch twice: off again", true, kMusicSwitch, 2, false, "music", 0, "MUSIC: OFF"},
      {"no music player: the stored switch", false, kMusicSwitch, 1, true, "music", 1, "MUSIC: ON"},
      {"no music player, twice", false, kMusicSwitch, 2, false, "music", 0, "MUSIC: OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsScene s(c.music_player);
    ASSERT_TRUE(s.registry);
    ASSERT_EQ(s.music != nullptr, c.music_player);
    for (int i = 0; i < c.presses; ++i) s.press(c.which);
    EXPECT_EQ(s.store().get_int(c.key, -1), c.stored);
    EXPECT_EQ(s.label(c.which), c.label);
    const bool sounds = c.which == kSoundSwitch;
    if (sounds) {
      EXPECT_EQ(s.registry->isPlaying, c.on);
    } else if (s.music) {
      EXPECT_EQ(s.music->isPlaying, c.on);
      EXPECT_EQ(s.music->s->is_playing(), c.on);
    }
    // Orange for on and red for off: the registry's and the player's own colours, the
    // panel's when there is no player.
    auto* panel = s.menu->get_component_in_children<settings_switches>();
    const gc::Color orange = sounds ? s.registry->orange : s.music ? s.music->orange : panel->orange;
    const gc::Color red = sounds ? s.registry->red : s.music ? s.music->red : panel->red;
    const gc::Color want = c.on ? orange : red;
    const gc::Color got = s.colour(c.which);
    EXPECT_NEAR(got.r, want.r, 0.01f);
    EXPECT_NEAR(got.g, want.g, 0.01f);
    EXPECT_NEAR(got.b, want.b, 0.01f);
  }
}

TEST(SettingsSwitchesTest, ANewMusicPlayerStartsFromTheStoredSwitch) {
  SettingsScene s(false);
  s.press(kMusicSwitch);  // on, with no player in the scene
  s.world.load_scene_now("audio_music");
  s.world.step_frame();
  auto* music = s.world.find_component<soundtrack>();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying);
  EXPECT_EQ(s.store().get_int("music", -1), 1);
}

}  // namespace
