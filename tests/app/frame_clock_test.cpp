// The lengths of a window's frames: a 60 Hz screen's jitter steps exact headless frames and
// keeps the wall clock's pace, other rates step what they took, and no frame is of no time or
// of a hitch's length.
#include "app/frame_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app {
namespace {

TEST(FrameClockTest, ASixtyHertzScreenStepsHeadlessFramesAtTheWallClocksPace) {
  FrameClock clock;
  EXPECT_EQ(clock.next(0.5f), FrameClock::kHeadlessFrame);  // the first frame has no last one
  // A screen a little faster than 60 Hz (16.65 ms on average), with the scheduler's jitter:
  // now and then a shorter frame takes the game clock back to the wall clock.
  const std::vector<float> jitter{0.0161f, 0.0172f, 0.0168f, 0.0165f, 0.0170f, 0.0163f};
  double wall = 0, game = 0;
  int headless_frames = 0;
  for (int i = 0; i < 600; ++i) {
    float real = jitter[i % jitter.size()];
    float dt = clock.next(real);
    headless_frames += dt == FrameClock::kHeadlessFrame;
    wall += real;
    game += dt;
    ASSERT_LT(std::abs(wall - game), FrameClock::kSnap + 1e-4) << i;
  }
  EXPECT_GE(headless_frames, 590);
}

TEST(FrameClockTest, OtherRatesStepWhatTheFramesTook) {
  FrameClock clock;
  clock.next(0);
  double wall = 0, game = 0;
  for (int i = 0; i < 288; ++i) {
    float real = i % 2 ? 0.0068f : 0.0071f;  // a 144 Hz screen
    float dt = clock.next(real);
    EXPECT_NE(dt, FrameClock::kHeadlessFrame);
    wall += real;
    game += dt;
  }
  EXPECT_NEAR(game, wall, 1e-4);
}

TEST(FrameClockTest, NoFrameOfNoTimeNorOfAHitchsLength) {
  FrameClock clock;
  clock.next(0);
  EXPECT_EQ(clock.next(0), FrameClock::kShortestFrame);
  EXPECT_EQ(clock.next(3.0f), FrameClock::kLongestFrame);
  EXPECT_EQ(clock.next(0.01f), 0.01f);  // the hitch is not paid back later
  // Behind the curtain a frame is fixed and leaves nothing owed.
  clock.next(0.0165f);
  EXPECT_EQ(clock.fixed(), FrameClock::kHeadlessFrame);
  EXPECT_EQ(clock.next(0.03f), 0.03f);
}

}  // namespace
}  // namespace app
