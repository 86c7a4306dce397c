// The game itself, headless: under the pause (the window's focus lost, then Escape) the
// pick-up, reload and drop controls change nothing in the run; once resumed they act.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/dump_fields.hpp"
#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

using test_support::fields_of;

// The room's pistol, or the one a drop put down at the avatar's feet.
bool pistol_on_the_floor(const json& dump) {
  for (const json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path != "Pistol" && !path.ends_with("/Pistol")) continue;
    for (const json& c : o["components"])
      if (c["type"] == "gun_object") return true;
  }
  return false;
}

TEST(PausedControlsTest, PickUpReloadAndDropWaitForTheResume) {
  struct Case {
    const char* what;
    int frame;  // of the script
    bool paused;
    int actual_gun, ammo, maxammo;
    bool reloading;
  };
  const Case cases[] = {
      {"E under the focus-loss pause leaves the pistol on the floor", 370, true, -1, 0, 0, false},
      {"resumed, E takes it; one shot", 400, false, 0, 7, 16, false},
      {"R and F under Escape's pause: no reload, no drop", 431, true, 0, 7, 16, false},
      {"resumed, R reloads", 445, false, 0, 7, 16, true},
      {"the reload is done", 520, false, 0, 8, 15, false},
      {"and F drops the pistol", 530, false, -1, 8, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json dump = test_support::level_run_dump("paused_controls", "flow/scripts/paused_controls.txt",
                                                   c.frame - test_support::kGateFrames);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(fields_of(dump, "PauseButton")["isPaused"], c.paused);
    const json& weapons = fields_of(dump, "guns");
    EXPECT_EQ(weapons["actual_gun"], c.actual_gun);
    EXPECT_EQ(weapons["ammo"], c.ammo);
    EXPECT_EQ(weapons["maxammo"], c.maxammo);
    EXPECT_EQ(weapons["reloading"], c.reloading);
    EXPECT_EQ(pistol_on_the_floor(dump), c.actual_gun == -1);
  }
}

}  // namespace
