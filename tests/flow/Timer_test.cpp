// The run timer's display: both forms, the hours part wrapping at a day, the stopped timer
// keeping its run time for the summary screen, and when the display is drawn at all.
#include "flow/Timer.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"

namespace {

struct TimerCase {
  const char* what;
  float start;    // currentTime before the frame
  bool counting;  // isCounting
  float scale;    // time scale of the frame
  const char* display;
  float after;  // currentTime after one 1/60 s frame
};

TEST(TimerTest, DisplayAndRunTimeAfterOneFrame) {
  constexpr float frame = 1.0f / 60.0f;
  const TimerCase cases[] = {
      {"a fresh run", 0, true, 1, "Time: 00:00:00", frame},
      {"an hour, two minutes and five seconds", 3725, true, 1, "Time: 01:02:05", 3725 + frame},
      {"a second ticks over within the frame", 59.99f, true, 1, "Time: 00:01:00", 59.99f + frame},
      {"a day and more: the hours part wraps", 24 * 3600 + 3725, true, 1, "Time: 01:02:05", 24 * 3600 + 3725 + frame},
      {"23:59:59 is the last before the wrap", 24 * 3600 - 0.5f, true, 1, "Time: 23:59:59", 24 * 3600 - 0.5f + frame},
      {"stopped: blank display, the run time kept", 3725, false, 1, "Time: 00:00:00", 3725},
      {"paused: the time scale stops it", 3725, true, 0, "Time: 01:02:05", 3725},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.what);
    gc::World world;
    gc::GameObject* o = world.create_object("Timer");
    auto* label = o->add_component<gc::Text>();
    label->text = "(unset)";
    auto* timer = o->add_component<Timer>();
    timer->countdownText = label;
    timer->currentTime = c.start;
    timer->isCounting = c.counting;
    world.time().time_scale = c.scale;
    world.step_frame(frame);
    EXPECT_EQ(label->text, c.display);
    EXPECT_NEAR(timer->currentTime, c.after, 1e-2f);
  }
}

TEST(TimerTest, ResetTimeStopsButKeepsTheRunTime) {
  gc::World world;
  gc::GameObject* o = world.create_object("Timer");
  auto* label = o->add_component<gc::Text>();
  auto* timer = o->add_component<Timer>();
  timer->countdownText = label;
  world.run_frames(126);  // a little over 2 s, clear of the sum of float frame times
  EXPECT_EQ(label->text, "Time: 00:00:02");
  timer->ResetTime();
  world.run_frames(120);
  EXPECT_FALSE(timer->isCounting);
  EXPECT_EQ(label->text, "Time: 00:00:00");
  EXPECT_NEAR(timer->currentTime, 2.1f, 1e-3f);
  timer->ResetTime();  // stopping a stopped timer changes nothing
  EXPECT_FALSE(timer->isCounting);
  timer->isCounting = true;  // a gate or a revive starts it again from the kept value
  world.run_frames(60);
  EXPECT_EQ(label->text, "Time: 00:00:03");
}

// Drawn only while it counts (not in the hub, the tutorial or behind the summary, where a
// stopped timer would read 00:00:00), and not while the message box, which takes the same
// place at the top of the screen, plays a message.
TEST(TimerTest, DrawnWhileCountingAndNotUnderAMessage) {
  gc::World world;
  world.assets().set_roots({gc::AssetStore::default_root()});
  gc::GameObject* o = world.create_object("Timer");
  auto* label = o->add_component<gc::Text>();
  auto* timer = o->add_component<Timer>();
  timer->countdownText = label;
  gc::GameObject* canvas = world.instantiate("ui/warning_box", {});
  ASSERT_NE(canvas, nullptr);
  auto* box = world.find_with_tag("WarningBox")->get_component<gc::Animator>();
  ASSERT_NE(box, nullptr);
  world.run_frames(2);
  EXPECT_TRUE(label->enabled()) << "counting, no message";

  timer->isCounting = false;  // the summary has stopped it
  world.run_frames(1);
  EXPECT_FALSE(label->enabled()) << "a stopped timer's 00:00:00 stays off the screen";
  EXPECT_EQ(label->text, "Time: 00:00:00");

  timer->isCounting = true;  // a revive: the run goes on
  world.run_frames(1);
  EXPECT_TRUE(label->enabled());

  box->play("WarningBox");
  world.run_frames(1);
  EXPECT_FALSE(label->enabled()) << "the message sits in the timer's place";
  world.run_frames(3 * 60);
  EXPECT_FALSE(label->enabled()) << "the message is still fading out";
  world.run_frames(60);
  EXPECT_TRUE(box->is_in_state("Hidden"));
  EXPECT_TRUE(label->enabled()) << "back once the message has gone";
  EXPECT_GT(timer->currentTime, 4.0f) << "it counted on while out of sight";
}

}  // namespace
