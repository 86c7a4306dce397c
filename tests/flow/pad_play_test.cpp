// The game itself, headless, played with the virtual controller only: it walks to the pistol
// with the d-pad, takes it with Y, aims with the right stick, shoots once with the trigger and
// pauses with Start; A then presses the highlighted RESUME.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/dump_fields.hpp"
#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

using test_support::fields_of;

TEST(PadPlayTest, AControllerAloneTakesAimsShootsAndPauses) {
  const json dump = test_support::level_run_dump("pad_play", "flow/scripts/pad_play.txt", 390 - 121);
  ASSERT_FALSE(dump.is_null());
  EXPECT_EQ(fields_of(dump, "guns")["actual_gun"], 0) << "the pistol is in hand";
  EXPECT_EQ(fields_of(dump, "guns")["ammo"], 7) << "one pull of the trigger, one shot";
  EXPECT_EQ(fields_of(dump, "PauseButton")["isPaused"], true);
  EXPECT_EQ(dump.value("time_scale", -1.0f), 0.0f);
  // The right stick put the crosshair straight above the avatar.
  const json& cross = fields_of(dump, "crosshair")["pos"];
  const json* avatar = nullptr;
  for (const json& o : dump["objects"])
    if (o["path"] == "Player") avatar = &o;
  ASSERT_NE(avatar, nullptr);
  EXPECT_NEAR(cross[0].get<float>(), (*avatar)["position"][0].get<float>(), 0.05f);
  EXPECT_GT(cross[1].get<float>(), (*avatar)["position"][1].get<float>() + 1);

  const json resumed = test_support::level_run_dump("pad_play", "flow/scripts/pad_play.txt", 400 - 121);
  EXPECT_EQ(fields_of(resumed, "PauseButton")["isPaused"], false);
  EXPECT_EQ(resumed.value("time_scale", -1.0f), 1.0f);
}

}  // namespace
