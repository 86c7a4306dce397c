// The player's options read back safely: a value out of its range or of the wrong type reads
// as its default, with one warning line.
#include "platform/store/player_options.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {
namespace {

// Each case fills a fresh store that was never opened, so nothing touches the disk, then reads the
// whole set of options and checks only the fields that the case is about.
TEST(PlayerOptions, DamagedValuesReadAsTheirDefaultsWithOneWarning) {
  struct Case {
    const char* what;
    std::function<void(SettingsStore&)> write;
    std::function<bool(const PlayerOptions&)> holds;
    // The exact number of log lines that the read may add, so a second warning for the same value
    // fails the case too.
    int warnings;
  };
  const Case cases[] = {
      {"nothing stored", [](SettingsStore&) {},
       [](const PlayerOptions& o) {
         return o.music_volume == 1 && o.sound_volume == 1 && o.shake_strength == 1 && !o.fullscreen &&
                o.integer_scale && !o.window.known();
       },
       0},
      {"a volume above full", [](SettingsStore& s) { s.set_float("music_volume", 7); },
       [](const PlayerOptions& o) { return o.music_volume == 1; }, 1},
      {"a negative shake", [](SettingsStore& s) { s.set_float("shake_strength", -0.5f); },
       [](const PlayerOptions& o) { return o.shake_strength == 1; }, 1},
      {"a volume as text", [](SettingsStore& s) { s.set_string("sound_volume", "loud"); },
       [](const PlayerOptions& o) { return o.sound_volume == 1; }, 1},
      {"a scale mode of 5", [](SettingsStore& s) { s.set_int("scale_mode", 5); },
       [](const PlayerOptions& o) { return o.integer_scale; }, 1},
      {"a window of negative width",
       [](SettingsStore& s) {
         // Only the width is bad, yet the whole placement has to read as unknown, and the pair
         // gives one warning.
         s.set_int("window_w", -300);
         s.set_int("window_h", 400);
       },
       [](const PlayerOptions& o) { return !o.window.known(); }, 1},
      {"good values",
       [](SettingsStore& s) {
         s.set_float("sound_volume", 0.3f);
         s.set_int("fullscreen", 1);
         s.set_int("scale_mode", 1);
         WindowPlacement{40, 50, 800, 450}.write(s);
       },
       [](const PlayerOptions& o) {
         // The volume is compared exactly: 0.3f has to come back as the same float it went in as.
         return o.sound_volume == 0.3f && o.fullscreen && !o.integer_scale && o.window.x == 40 &&
                o.window.height == 450;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsStore store;
    c.write(store);
    // The capture starts after the write, so only lines logged by the read are counted.
    LogCapture log;
    const PlayerOptions o = PlayerOptions::read(store);
    EXPECT_TRUE(c.holds(o));
    EXPECT_EQ(static_cast<int>(log.lines().size()), c.warnings);
  }
}

TEST(PlayerOptions, SliderStepsLandOnTenthsWithinZeroToOne) {
  struct Case {
    float from;
    int steps;
    float to;
  };
  // Steps are tenths and the result lands on a tenth: one step up from 0.33 gives 0.4, not 0.43.
  // Seven steps down from 0.5 would be -0.2 and stop at 0.
  const Case cases[] = {{1, -1, 0.9f}, {0.9f, 1, 1}, {1, 1, 1}, {0, -1, 0}, {0.33f, 1, 0.4f}, {0.5f, -7, 0}};
  for (const Case& c : cases) EXPECT_NEAR(slider_step(c.from, c.steps), c.to, 1e-6) << c.from << " " << c.steps;
}

}  // namespace
}  // namespace gc
