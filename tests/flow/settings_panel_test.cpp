// The settings panel's sliders and switches: each press moves its value by a tenth within
// 0..1, puts it in force at once (the mixer's buses, the camera's shake strength, the scale
// mode) and stores it, so the next start reads what the player left.
#include "flow/settings_panel.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"

namespace {

// Builds the panel in code, without a scene: it makes three text objects and links them to the
// panel by hand, while the store and the mixer come from the world's services. A test that makes
// its own Panel gets its own World, so the presses of one case don't carry over into the next.
struct Panel {
  Panel() {
    gc::GameObject* o = world.create_object("Settings");
    panel = o->add_component<settings_panel>();
    panel->soundValue = world.create_object("SoundValue", o)->add_component<gc::Text>();
    panel->shakeValue = world.create_object("ShakeValue", o)->add_component<gc::Text>();
    panel->scaleLabel = world.create_object("ScaleLabel", o)->add_component<gc::Text>();
  }
  gc::SettingsStore& store() { return world.service<gc::SettingsStore>(); }
  gc::AudioMixer& mixer() { return world.service<gc::AudioMixer>(); }
  gc::World world;
  settings_panel* panel = nullptr;
};

TEST(SettingsPanelTest, EachPressIsInForceAndStored) {
  struct Case {
    const char* what;
    // A pointer to the button's method, so one loop can drive every button.
    void (settings_panel::*press)();
    int presses;
    float volume_effects, volume_music, shake;
    const char* sound_label;
    const char* shake_label;
  };
  // Each case starts at full. Three presses down give 1 - 0.3 = 0.7, while twelve would reach -0.2
  // without the lower bound. The sound label follows the effects volume only, so it still reads
  // 100% with the music at 0.9.
  const Case cases[] = {
      {"sound effects down three tenths", &settings_panel::SoundDown, 3, 0.7f, 1, 1, "70%", "100%"},
      {"sound effects down past zero", &settings_panel::SoundDown, 12, 0, 1, 1, "0%", "100%"},
      {"music up past full", &settings_panel::MusicUp, 2, 1, 1, 1, "100%", "100%"},
      {"music down one tenth", &settings_panel::MusicDown, 1, 1, 0.9f, 1, "100%", "100%"},
      {"shake off", &settings_panel::ShakeDown, 10, 1, 1, 0, "100%", "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel p;
    for (int i = 0; i < c.presses; ++i) (p.panel->*c.press)();
    // Tenths have no exact float form, so repeated steps may end a rounding error away from the
    // expected value.
    EXPECT_NEAR(p.mixer().bus_volume(gc::AudioBus::effects), c.volume_effects, 1e-6);
    EXPECT_NEAR(p.mixer().bus_volume(gc::AudioBus::music), c.volume_music, 1e-6);
    EXPECT_NEAR(p.world.service<gc::ShakeStrength>().value, c.shake, 1e-6);
    // What the next start reads back.
    const gc::PlayerOptions next = gc::PlayerOptions::read(p.store());
    EXPECT_NEAR(next.sound_volume, c.volume_effects, 1e-6);
    EXPECT_NEAR(next.music_volume, c.volume_music, 1e-6);
    EXPECT_NEAR(next.shake_strength, c.shake, 1e-6);
    EXPECT_EQ(p.panel->soundValue->text, c.sound_label);
    EXPECT_EQ(p.panel->shakeValue->text, c.shake_label);
  }
}

// The first press has to give FIT, so the test relies on whole-pixel scaling being on in a new
// world. The second press shows that the switch goes both ways.
TEST(SettingsPanelTest, TheScaleModeFlipsAndIsStored) {
  Panel p;
  p.panel->ToggleScale();
  EXPECT_FALSE(p.world.service<gc::PlayerOptions>().integer_scale);
  EXPECT_EQ(p.panel->scaleLabel->text, "SCALE: FIT");
  EXPECT_FALSE(gc::PlayerOptions::read(p.store()).integer_scale);
  p.panel->ToggleScale();
  EXPECT_EQ(p.panel->scaleLabel->text, "SCALE: PIXELS");
  EXPECT_TRUE(gc::PlayerOptions::read(p.store()).integer_scale);
}

}  // namespace
