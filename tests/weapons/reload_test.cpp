// Reloading: the refill arithmetic and who may start it, the "reload" skill's cut and the
// indicator's bands, and what a drop or a new weapon does to a reload under way.
#include "weapons/reload.hpp"

#include <cmath>
#include <limits>

#include "guns_fixture.hpp"
#include "progression/progress_keys.hpp"

namespace weapons_test {
namespace {

using ReloadTest = GunsFixture;

// The ways a row can ask for a reload: R goes through the input, while the other two call the gun
// directly. The shot rows all start with an empty magazine, so the shot asks for a reload.
enum class Trigger { r_key, button, shot };

// `ammo` is what is loaded and `maxammo` the reserve behind it. With 2 of 7 loaded and 30 in
// reserve, 5 rounds move over, leaving 7 and 25; with a reserve of 3, all of it moves, leaving 5
// and 0. The blaster (index 3) goes to 10 and leaves its reserve of 1 untouched, yet a reserve of
// 0 stops it from starting.
struct RefillCase {
  const char* what;
  int index, magazine, ammo, maxammo;
  Trigger trigger;
  bool starts;
  int ammo_after, maxammo_after;
};

TEST_F(ReloadTest, RefillsFromTheReserveAtTheEndOfTheWait) {
  // Reload times: index 0 (pistol) 2 s, index 3 (blaster) 1.5 s.
  const RefillCase cases[] = {
      {"reserve to spare", 0, 7, 2, 30, Trigger::r_key, true, 7, 25},
      {"reserve short of a full magazine", 0, 7, 2, 3, Trigger::r_key, true, 5, 0},
      {"reserve exactly enough", 0, 7, 2, 5, Trigger::button, true, 7, 0},
      {"blaster fills without the reserve", 3, 10, 0, 1, Trigger::shot, true, 10, 1},
      {"blaster from the button", 3, 10, 4, 1, Trigger::button, true, 10, 1},
      {"blaster with no reserve", 3, 10, 0, 0, Trigger::shot, false, 0, 0},
      {"blaster with no reserve, R", 3, 10, 0, 0, Trigger::r_key, false, 0, 0},
      {"R with no reserve", 0, 7, 2, 0, Trigger::r_key, false, 2, 0},
      {"R with a full magazine", 0, 7, 7, 30, Trigger::r_key, false, 7, 30},
      {"button with no reserve", 0, 7, 2, 0, Trigger::button, false, 2, 0},
      {"button with a full magazine", 0, 7, 7, 30, Trigger::button, false, 7, 30},
  };
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    start();
    // hold() takes the magazine size last, whereas RefillCase lists it right after the index.
    hold(c.index, c.ammo, c.maxammo, c.magazine);
    if (c.trigger == Trigger::r_key)
      tap("R");
    else if (c.trigger == Trigger::button)
      g->button_reload();
    else
      g->shoot();
    EXPECT_EQ(g->reloading, c.starts);
    // The two waits bracket the end of the reload: 0.2 s before it nothing has moved, 0.1 s after
    // it the refill is done. Rows that never start pass the same checks because their counts
    // before and after are equal.
    float wait = g->t_reload;
    seconds(wait - 0.2f);
    EXPECT_EQ(g->ammo, c.ammo) << "nothing before the wait is over";
    seconds(0.3f);
    EXPECT_EQ(g->ammo, c.ammo_after);
    EXPECT_EQ(g->maxammo, c.maxammo_after);
    EXPECT_FALSE(g->reloading);
  }
}

// The routine is started directly with a reserve but no weapon, so the missing weapon is what ends
// it, and neither the gun nor the indicator may be left marked as reloading.
TEST_F(ReloadTest, WithBareHandsAReloadEndsAtOnce) {
  start();
  g->maxammo = 30;
  g->start_routine(g->reload());
  EXPECT_FALSE(g->reloading);
  EXPECT_FALSE(indicator->isReloading);
}

struct CutCase {
  float stored;
  float seconds;  // of a 2 s reload
};

TEST_F(ReloadTest, TheReloadSkillCutsItsFractionOffTheTime) {
  // A stored 0.25 takes 0.5 s off 2 s, and 0.9 leaves 0.2 s. A value of 1 would leave no wait at
  // all and a negative one would lengthen it, so both give the full 2 s.
  const CutCase cases[] = {{0, 2}, {0.25f, 1.5f}, {0.9f, 0.2f}, {1.0f, 2}, {-0.5f, 2}};  // out of range: no cut
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.stored);
    gc::settings().set_float(progress::reload_cut.name, c.stored);
    EXPECT_NEAR(reload::duration_for(2), c.seconds, 1e-5f);
  }
}

TEST_F(ReloadTest, AQuarterCutReloadAndItsIndicatorTakeOneAndAHalfSeconds) {
  gc::settings().set_float(progress::reload_cut.name, 0.25f);
  start();
  hold(0, 2, 30, 7);
  gc::SpriteRenderer* shown = indicator->get_component<gc::SpriteRenderer>();
  std::vector<std::string> sequence{shown->sprite.name};
  tap("R");
  EXPECT_FLOAT_EQ(indicator->tMax, 1.5f);
  int running_frames = 0;
  // 120 frames are 2 s at 60 frames a second, enough to see the 1.5 s reload (about 90 frames)
  // finish and the indicator go blank again.
  for (int i = 0; i < 120; ++i) {
    if (indicator->isReloading) ++running_frames;
    // Only changes are recorded, so a skipped, repeated or out-of-order band would alter the list
    // compared at the end.
    if (shown->sprite.name != sequence.back()) sequence.push_back(shown->sprite.name);
    if (i == 84) {
      EXPECT_TRUE(g->reloading) << "still waiting at 1.43 s";
    }
    frames(1);
  }
  EXPECT_FALSE(g->reloading);
  EXPECT_EQ(g->ammo, 7);
  EXPECT_NEAR(running_frames, 90, 2);
  const std::vector<std::string> expected{
      "guns_test/empty",    "guns_test/reload:0", "guns_test/reload:1", "guns_test/reload:2", "guns_test/reload:3",
      "guns_test/reload:4", "guns_test/reload:5", "guns_test/reload:6", "guns_test/reload:7", "guns_test/empty"};
  EXPECT_EQ(sequence, expected);
}

struct BandCase {
  float f;
  int band;
};

// Upper bounds belong to the band they close: 0.14 is still band 0 and 0.1401 is band 1. Six bands
// are 0.14 wide, up to 0.84; the last two end at 0.94 and 1. Exactly 0 is empty, while a negative
// or NaN fraction leaves the picture alone.
TEST(ReloadIndicatorTest, EightBandsTheLastTwoNarrower) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BandCase cases[] = {
      {0, reload::kEmpty},
      {0.001f, 0},
      {0.14f, 0},
      {0.1401f, 1},
      {0.28f, 1},
      {0.2801f, 2},
      {0.42f, 2},
      {0.4201f, 3},
      {0.56f, 3},
      {0.5601f, 4},
      {0.70f, 4},
      {0.7001f, 5},
      {0.84f, 5},
      {0.8401f, 6},
      {0.94f, 6},
      {0.9401f, 7},
      {1.0f, 7},
      {-0.1f, reload::kNoChange},
      {nan, reload::kNoChange},
  };
  for (const BandCase& c : cases) EXPECT_EQ(reload::band(c.f), c.band) << c.f;
}

TEST_F(ReloadTest, ADropDuringTheWaitDefusesTheReload) {
  start();
  hold(0, 2, 30, 7);
  tap("R");
  seconds(1);
  tap("F");
  EXPECT_FALSE(g->reloading);
  EXPECT_FALSE(indicator->isReloading);
  EXPECT_EQ(indicator->t, 0);
  ASSERT_EQ(pickups().size(), 1u);
  EXPECT_EQ(pickups().front()->ammo, 2) << "the weapon drops with the magazine it had";
  EXPECT_EQ(pickups().front()->maxammo, 30);
  EXPECT_EQ(pickups().front()->magazine, 7);
  // One second had passed before the drop, so this runs well beyond the moment the 2 s wait would
  // have ended.
  seconds(2);
  EXPECT_EQ(g->ammo, 2) << "the wait ended without a refill";
  EXPECT_EQ(g->maxammo, 30);
}

TEST_F(ReloadTest, AWeaponTakenDuringTheWaitIsTheOneRefilled) {
  start();
  hold(0, 2, 30, 7);  // the pistol: 2 s
  tap("R");
  seconds(0.5f);
  hold(1, 5, 40, 20);  // the rifle's pick-up
  ASSERT_EQ(pickups().size(), 1u);
  EXPECT_EQ(pickups().front()->game_object().name(), "PistolPickup");
  EXPECT_EQ(pickups().front()->ammo, 2);
  EXPECT_EQ(pickups().front()->maxammo, 30);
  EXPECT_TRUE(g->reloading) << "taking a weapon does not cancel the reload";
  // 0.5 s and 1.6 s together pass the pistol's 2 s. The refill is worked out from the weapon held
  // at that moment: the rifle needs 20 - 5 = 15 rounds, and 40 - 15 = 25 remain.
  seconds(1.6f);
  EXPECT_EQ(g->ammo, 20);
  EXPECT_EQ(g->maxammo, 25);
  EXPECT_FALSE(g->reloading);
}

TEST_F(ReloadTest, OfTwoButtonReloadsOnlyTheFirstToEndRefills) {
  start();
  hold(0, 1, 30, 7);
  g->button_reload();
  seconds(1);
  g->button_reload();  // the button does not wait for the running reload
  seconds(1.1f);
  EXPECT_EQ(g->ammo, 7);
  EXPECT_EQ(g->maxammo, 24);
  // With a full magazine a second refill would change nothing and go unnoticed. From 3 rounds it
  // would show, as 7 loaded and 20 in reserve.
  g->ammo = 3;  // shots fired meanwhile
  seconds(1.2f);
  EXPECT_EQ(g->ammo, 3) << "the second routine found the reload done";
  EXPECT_EQ(g->maxammo, 24);
}

}  // namespace
}  // namespace weapons_test
