// The game itself, headless from its first scene, on two input scripts that pause and resume
// (the timer stops and goes on, the time scale is 0 and then 1 again) and open the control
// help and the settings panel, one with the keyboard and mouse, one with touch controls and
// the on-screen pause button. Each run goes to the end of one step and the dump is checked
// there.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

// The dump after `frames` frames of a script.
// `frames` counts from the level's load; the run adds the gate's wait in front of it.
json run_to(const std::string& script, int frames, bool touch) {
  return test_support::level_run_dump("pause_menu", "flow/scripts/" + script, frames, touch);
}

// What the checks read from a dump.
struct Dump {
  json dump;
  const json& fields(const std::string& type) const {
    static const json none = json::object();
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
    return none;
  }
  // Whether the object at a path under the pause panel is switched on (false when absent).
  bool on(const std::string& path) const {
    for (const json& o : dump["objects"])
      if (o["path"] == "Interface/PauseMenu/PausePanel" + path) return o["active_in_hierarchy"];
    return false;
  }
  float time_scale() const { return dump.value("time_scale", -1.0f); }
  float run_time() const { return fields("Timer").value("currentTime", -1.0f); }
  int shots() const {
    int n = 0;
    for (const json& o : dump["objects"])
      for (const json& c : o["components"]) n += c["type"] == "shot_dir";
    return n;
  }
};

struct Step {
  const char* what;
  int frames;
  bool paused;
  bool help, settings;       // the panels on screen
  bool sounds_on, music_on;  // the two switches (a fresh store: effects on, music off)
};

// Runs the script to the end of each step and checks the dump there; the run timer stands
// from one paused step to the next and has gone on at each step after a resume.
// Returns the dump of the last step.
Dump check_steps(const char* script, bool touch, const std::vector<Step>& steps) {
  Dump last;
  const char* help_panel = touch ? "/ControlsTouch" : "/ControlsKeyboard";
  const char* other_help = touch ? "/ControlsKeyboard" : "/ControlsTouch";
  float last_time = -1;
  bool last_paused = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Dump r{run_to(script, s.frames, touch)};
    EXPECT_EQ(r.time_scale(), s.paused ? 0.0f : 1.0f);
    EXPECT_EQ(r.fields("PauseButton")["isPaused"], s.paused);
    EXPECT_EQ(r.fields("player")["isPaused"], s.paused);
    EXPECT_EQ(r.on(""), s.paused);
    EXPECT_EQ(r.on(help_panel), s.help);
    EXPECT_FALSE(r.on(other_help));
    EXPECT_EQ(r.on("/Settings/Panel"), s.settings);
    EXPECT_EQ(r.fields("AudioManager")["isPlaying"], s.sounds_on);
    EXPECT_EQ(r.fields("soundtrack")["isPlaying"], s.music_on);
    // No click on the menu, nor the one on RESUME, nor one on the dimmed game, fires a shot.
    EXPECT_EQ(r.shots(), 0);
    const float t = r.run_time();
    if (last_time >= 0 && s.paused && last_paused) {
      EXPECT_FLOAT_EQ(t, last_time) << "the timer stands";
    } else if (last_time >= 0 && !s.paused) {
      EXPECT_GT(t, last_time) << "the timer goes on";
    }
    last_time = t;
    last_paused = s.paused;
    last = std::move(r);
  }
  return last;
}

TEST(PauseMenuTest, KeyboardAndMouse) {
  Dump end = check_steps("pause_menu.txt", false,
                         {
                             {"the pistol taken, playing", 258, false, false, false, true, false},
                             {"paused", 300, true, false, false, true, false},
                             {"the control help", 335, true, true, false, true, false},
                             {"back, then the settings with the effects muted", 365, true, false, true, false, false},
                             {"back, a click on the dimmed game", 385, true, false, false, false, false},
                             {"resumed with the RESUME control", 395, false, false, false, false, false},
                             {"paused again with Escape", 455, true, false, false, false, false},
                             {"and resumed", 470, false, false, false, false, false},
                         });
  // The pistol's magazine is as it was taken: the clicks while paused and on RESUME did not shoot.
  EXPECT_EQ(end.fields("guns")["ammo"], 8);
  EXPECT_EQ(end.fields("guns")["actual_gun"], 0);
}

TEST(PauseMenuTest, TouchWithTheOnScreenPauseButton) {
  check_steps("pause_menu_touch.txt", true,
              {
                  {"playing", 249, false, false, false, true, false},
                  {"paused by the on-screen button", 260, true, false, false, true, false},
                  {"the touch control help", 275, true, true, false, true, false},
                  {"back, then the settings with the music on", 305, true, false, true, true, true},
                  {"back", 315, true, false, false, true, true},
                  {"resumed", 330, false, false, false, true, true},
              });
}

}  // namespace
