// The controller through the virtual one of input scripts: the left stick and the d-pad move
// (the stick's dead zone reads as rest), the right stick aims past its dead zone and keeps the
// last aim, a trigger pulled past half way is a press of its binding, and unplugging mid-run
// lets go of everything held and says so for that frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"

namespace gc {
namespace {

// A world with input only; `script` is applied from frame 0, `frames` frames are run.
struct PadRun {
  explicit PadRun(const std::string& script) {
    input = &install_input(world, {.script_path = "", .touch = false, .headless = true});
    input->set_script(std::make_shared<const InputScript>(InputScript::parse(script, "pad")));
  }
  void frames(int n) { world.run_frames(n); }
  World world;
  Input* input = nullptr;
};

TEST(PadInput, SticksAndDpadMoveThroughTheDeadZone) {
  struct Case {
    const char* what;
    const char* script;
    float horizontal, vertical;
  };
  // Past the dead zone of 0.25 the rest of the travel is stretched to 0..1: 0.625 reads 0.5.
  const Case cases[] = {
      {"stick at rest inside the dead zone", "0 pad connect\n0 pad axis LeftX 0.2\n0 pad axis LeftY -0.1\n", 0, 0},
      {"stick half way right", "0 pad connect\n0 pad axis LeftX 0.625\n", 0.5f, 0},
      {"stick full up", "0 pad connect\n0 pad axis LeftY 1\n", 0, 1},
      {"d-pad left and down", "0 pad connect\n0 pad down DpadLeft\n0 pad down DpadDown\n", -1, -1},
      {"stick and key together stay within -1..1", "0 pad connect\n0 pad axis LeftX 1\n0 key down D\n", 1, 0},
      {"stick against the key", "0 pad connect\n0 pad axis LeftX -1\n0 key down D\n", 0, 0},
      {"no controller plugged in: its events do nothing", "0 pad axis LeftX 1\n0 pad down DpadUp\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PadRun r(c.script);
    r.frames(1);
    EXPECT_NEAR(r.input->get_axis_raw(axes::Horizontal), c.horizontal, 1e-5);
    EXPECT_NEAR(r.input->get_axis_raw(axes::Vertical), c.vertical, 1e-5);
  }
}

TEST(PadInput, RightStickAimsPastItsDeadZoneAndKeepsTheLastAim) {
  PadRun r(
      "0 pad connect\n"
      "1 pad axis RightX 0.2\n"  // inside the dead zone: no aim yet
      "2 pad axis RightX 1\n"    // full right
      "3 pad axis RightX 0\n"    // let go: the aim stays
      "4 mouse move 10 20\n");   // the mouse takes it back
  r.frames(2);
  EXPECT_FALSE(r.input->aiming_with_pad());
  r.frames(1);
  ASSERT_TRUE(r.input->aiming_with_pad());
  EXPECT_NEAR(r.input->aim_stick().x, 1, 1e-5);
  EXPECT_NEAR(r.input->aim_stick().y, 0, 1e-5);
  EXPECT_EQ(r.input->device_in_use(), Device::pad);
  r.frames(1);
  EXPECT_TRUE(r.input->aiming_with_pad());
  EXPECT_NEAR(r.input->aim_stick().x, 1, 1e-5);
  r.frames(1);
  EXPECT_FALSE(r.input->aiming_with_pad());
  EXPECT_EQ(r.input->device_in_use(), Device::keyboard);
}

TEST(PadInput, TheTriggerShootsOnItsBindingWithAMarginBeforeLettingGo) {
  struct Step {
    float pull;
    bool held, down, up;
  };
  // Pressed from 0.5, let go below 0.35: a trigger resting at 0.4 neither fires nor releases.
  const Step steps[] = {{0.3f, false, false, false},
                        {0.6f, true, true, false},
                        {0.4f, true, false, false},
                        {0.2f, false, false, true},
                        {1.0f, true, true, false}};
  std::string script = "0 pad connect\n";
  for (size_t i = 0; i < std::size(steps); ++i)
    script += std::to_string(i + 1) + " pad axis TriggerRight " + std::to_string(steps[i].pull) + "\n";
  PadRun r(script);
  r.frames(1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.pull);
    r.frames(1);
    EXPECT_EQ(r.input->get_action(Action::Shoot), s.held);
    EXPECT_EQ(r.input->get_action_down(Action::Shoot), s.down);
    EXPECT_EQ(r.input->get_action_up(Action::Shoot), s.up);
  }
}

TEST(PadInput, UnpluggedMidRunLetsGoOfEverythingAndPluggedBackWorks) {
  PadRun r(
      "0 pad connect Test pad\n"
      "1 pad down A\n"
      "1 pad axis LeftX 1\n"
      "5 pad disconnect\n"
      "8 pad connect Other pad\n"
      "9 pad down A\n");
  r.frames(2);
  EXPECT_TRUE(r.input->get_action(Action::Dash));
  EXPECT_EQ(r.input->pad_name(), "Test pad");
  r.frames(4);  // frame 5: unplugged
  EXPECT_FALSE(r.input->pad_connected());
  EXPECT_TRUE(r.input->pad_lost_this_frame());
  EXPECT_FALSE(r.input->get_action(Action::Dash));
  EXPECT_TRUE(r.input->get_action_up(Action::Dash)) << "the held button is let go, not left stuck";
  EXPECT_EQ(r.input->get_axis_raw(axes::Horizontal), 0);
  r.frames(1);
  EXPECT_FALSE(r.input->pad_lost_this_frame()) << "said for one frame only";
  r.frames(3);  // frames 7 to 9
  EXPECT_TRUE(r.input->pad_connected());
  EXPECT_EQ(r.input->pad_name(), "Other pad");
  EXPECT_TRUE(r.input->get_action_down(Action::Dash));
}

TEST(PadInput, ControllerLinesRoundTripThroughTheScriptText) {
  const std::string text =
      "0 pad connect Test pad\n3 pad down RT\n4 pad up LB\n5 pad axis RightY -0.333333343\n"
      "6 pad disconnect\n7 window blur\n8 window focus\n";
  InputScript s = InputScript::parse(text, "pad");
  EXPECT_EQ(InputScript::to_text(s.events()), text);
}

TEST(PadInput, TheWindowFocusEventsReachTheInput) {
  World world;
  Input& in = install_input(world, {.script_path = "", .touch = false, .headless = true});
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  world.run_frames(1);
  in.handle_sdl_event(e);
  EXPECT_FALSE(in.focused());
  EXPECT_TRUE(in.focus_lost_this_frame());
  world.run_frames(1);
  EXPECT_FALSE(in.focus_lost_this_frame()) << "said in its own frame only";
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  in.handle_sdl_event(e);
  EXPECT_TRUE(in.focused());
}

}  // namespace
}  // namespace gc
