/*
 * Checks the number, time, angle, rotation and easing helpers against values worked out by hand.
 * Each test stands alone and shares no state with the others. Angles are in degrees throughout,
 * and results that pass through trigonometry or many steps are compared within a tolerance.
 */
#include "platform/core/math.hpp"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(MathTest, RoundsHalvesToEven) {
  struct Case {
    double in;
    int out;
  };
  // Only an exact half goes to the even neighbour; 2.4999 and 2.51 go to the nearest integer.
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.51, 3}})
    EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
  EXPECT_EQ(int_text(12.5), "12");
  EXPECT_EQ(int_text(13.5), "14");
}

TEST(MathTest, DurationTextShowsHoursPartMinutesSeconds) {
  EXPECT_EQ(duration_text(0), "00:00:00");
  // The fraction of a second is dropped, not rounded: 61.9 s shows as 1:01.
  EXPECT_EQ(duration_text(61.9), "00:01:01");
  EXPECT_EQ(duration_text(3600 * 25 + 62), "01:01:02");  // the hours part wraps at a day
  EXPECT_EQ(duration_text(-3), "00:00:00");
}

TEST(MathTest, AnglesAndDirections) {
  EXPECT_FLOAT_EQ(angle_of({1, 0}), 0);
  EXPECT_FLOAT_EQ(angle_of({0, 1}), 90);
  EXPECT_FLOAT_EQ(angle_of({-1, 0}), 180);
  // Angles run from 0 up towards 360, so straight down is 270 and not -90.
  EXPECT_FLOAT_EQ(angle_of({0, -1}), 270);
  EXPECT_FLOAT_EQ(angle_of({0, 0}), 0);
  Vec2 d = direction_of(90);
  EXPECT_NEAR(d.x, 0, 1e-6);
  EXPECT_NEAR(d.y, 1, 1e-6);
  Vec2 r = rotate({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(MathTest, EulerRoundTripAndMirroring) {
  Quat q = Quat::from_euler(0, 180, 0);
  Vec3 right = q * Vec3{1, 0, 0};
  EXPECT_NEAR(right.x, -1, 1e-5);  // a half turn about y faces left
  Vec3 e = Quat::from_euler(10, 20, 30).euler();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // Euler (180, 0, 180) mirrors across the y axis: +x turns to -x, +y stays.
  Quat m = Quat::from_euler(180, 0, 180);
  Vec3 x = m * Vec3{1, 0, 0};
  Vec3 y = m * Vec3{0, 1, 0};
  EXPECT_NEAR(x.x, -1, 1e-5);
  EXPECT_NEAR(y.y, 1, 1e-5);
}

TEST(MathTest, LerpClampsAndMoveTowardStops) {
  EXPECT_FLOAT_EQ(lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(move_toward(0, 1, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(move_toward(0.9f, 1, 0.3f), 1);
  float v = 0;
  float x = 0;
  // v carries the speed from one call to the next, so it must outlive the loop body. The 600 steps
  // make 10 seconds.
  for (int i = 0; i < 600; ++i) x = smooth_damp(x, 5, v, 0.3f, 1.0f / 60);
  EXPECT_NEAR(x, 5, 1e-3);
}

}  // namespace
}  // namespace gc
