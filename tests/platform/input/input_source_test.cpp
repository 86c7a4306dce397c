// A live event source beside the script, and the record of what was applied: the record
// written as a script reads back to the same events, so a played run can be replayed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input_script.hpp"

namespace gc {
namespace {

InputOptions recording() {
  InputOptions o;
  o.headless = true;
  o.record = true;
  return o;
}

TEST(InputSourceTest, SourceEventsApplyAfterTheScriptAndAreRecordedWithTheirFrame) {
  Input in(nullptr, recording());
  in.set_script(std::make_shared<const InputScript>(InputScript::parse("0 key down W\n1 key up W\n", "s")));
  std::vector<uint64_t> asked;
  in.set_event_source([&](uint64_t frame, std::vector<InputEvent>& out) {
    asked.push_back(frame);
    InputEvent e;
    e.frame = 99;  // a source speaks for the frame it is asked about, whatever it stamps
    if (frame == 0) {
      e.kind = InputEvent::Kind::mouse_move;
      e.position = {10.25f, 20.5f};
      out.push_back(e);
      e.kind = InputEvent::Kind::mouse_down;
      out.push_back(e);
    } else {
      e.kind = InputEvent::Kind::mouse_up;
      out.push_back(e);
    }
  });
  in.frame_begin();
  EXPECT_TRUE(in.get_key_down(Key::W));
  EXPECT_TRUE(in.get_mouse_button_down(MouseButton::left));
  EXPECT_EQ(in.mouse_position(), (Vec2{10.25f, 20.5f}));
  in.frame_begin();
  EXPECT_TRUE(in.get_key_up(Key::W));
  EXPECT_TRUE(in.get_mouse_button_up(MouseButton::left));
  EXPECT_EQ(asked, (std::vector<uint64_t>{0, 1}));

  const std::vector<InputEvent>& rec = in.recorded();
  ASSERT_EQ(rec.size(), 5u);
  // Script first, then the source, each frame.
  EXPECT_EQ(rec[0].kind, InputEvent::Kind::key_down);
  EXPECT_EQ(rec[1].kind, InputEvent::Kind::mouse_move);
  EXPECT_EQ(rec[2].kind, InputEvent::Kind::mouse_down);
  EXPECT_EQ(rec[3].kind, InputEvent::Kind::key_up);
  EXPECT_EQ(rec[4].kind, InputEvent::Kind::mouse_up);
  for (size_t i = 0; i < rec.size(); ++i) EXPECT_EQ(rec[i].frame, i < 3 ? 0u : 1u) << i;
}

TEST(InputSourceTest, NothingIsRecordedUnlessAsked) {
  InputOptions o;
  o.headless = true;
  Input in(nullptr, o);
  in.set_script(std::make_shared<const InputScript>(InputScript::parse("0 key down W\n", "s")));
  in.frame_begin();
  EXPECT_TRUE(in.get_key(Key::W));
  EXPECT_TRUE(in.recorded().empty());
}

SDL_Event key_event(uint32_t type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// What a player does in the window is recorded as a script would say it: in logical pixels,
// with the pointer's moves of one frame kept as the last, and a replay of the text gives the
// same state in every frame.
TEST(InputSourceTest, WindowEventsAreRecordedInTheScriptsWords) {
  InputOptions o;
  o.record = true;
  Input in(nullptr, o);
  in.set_window_to_logical([](Vec2 p) { return p / 2; });
  in.frame_begin();  // frame 0
  in.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_D));
  in.handle_sdl_event(mouse_motion(10, 10));
  in.handle_sdl_event(mouse_motion(40, 60));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 42;
  click.button.y = 60;
  in.handle_sdl_event(click);
  in.frame_begin();  // frame 1
  in.handle_sdl_event(key_event(SDL_KEYUP, SDL_SCANCODE_D));
  click.type = SDL_MOUSEBUTTONUP;
  in.handle_sdl_event(click);
  SDL_Event focus{};  // the focus pauses a run: a replay must see it go too
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handle_sdl_event(focus);
  EXPECT_EQ(InputScript::to_text(in.recorded()),
            "0 key down D\n"
            "0 mouse move 21 30\n"
            "0 mouse down left\n"
            "1 key up D\n"
            "1 mouse move 21 30\n"
            "1 mouse up left\n"
            "1 window blur\n");
}

// A replay is watched, not played: keys, the pointer and the focus of the window it plays in
// change nothing (the recorded focus changes play as recorded); closing the window still ends it.
TEST(InputSourceTest, AReplayTakesNoInputFromTheWindowButItsClose) {
  InputOptions o;
  o.replay_only = true;
  o.record = true;
  Input in(nullptr, o);
  in.set_script(std::make_shared<const InputScript>(InputScript::parse("0 key down W\n", "s")));
  in.frame_begin();
  in.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_A));
  in.handle_sdl_event(mouse_motion(40, 60));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.handle_sdl_event(focus);
  EXPECT_TRUE(in.focused());
  EXPECT_TRUE(in.get_key(Key::W));
  EXPECT_FALSE(in.get_key(Key::A));
  EXPECT_EQ(in.mouse_position(), (Vec2{0, 0}));
  EXPECT_EQ(InputScript::to_text(in.recorded()), "0 key down W\n");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  in.handle_sdl_event(quit);
  EXPECT_TRUE(in.quit_requested());
}

TEST(InputSourceTest, FrameTimesAreRecordedWhenTheyChange) {
  Input in(nullptr, recording());
  in.record_frame_time(0, 1.0f / 60.0f);  // a headless frame: nothing to say
  in.record_frame_time(1, 0.02f);
  in.record_frame_time(2, 0.02f);
  in.record_frame_time(3, 0.01f);
  EXPECT_EQ(InputScript::to_text(in.recorded()), "1 time 0.0199999996\n3 time 0.00999999978\n");
  Input quiet(nullptr, {});
  quiet.record_frame_time(1, 0.02f);
  EXPECT_TRUE(quiet.recorded().empty());
}

TEST(InputSourceTest, ScriptTextReadsBackToTheSameEvents) {
  // Every kind, and positions whose shortest decimal form is long.
  const char* text =
      "3 key down Space\n"
      "3 key up F11\n"
      "4 mouse move 0.1 215.999985\n"
      "5 mouse down left\n"
      "6 mouse up right\n"
      "7 touch down 2 1e-05 -3.5\n"
      "8 touch move 2 383.123444 0.333333343\n"
      "9 touch up 2\n"
      "9 time 0.0166666675\n"
      "10 time 0.00037837401\n";
  InputScript first = InputScript::parse(text, "a");
  std::string written = InputScript::to_text(first.events());
  InputScript again = InputScript::parse(written, "b");
  ASSERT_EQ(again.events().size(), first.events().size());
  for (size_t i = 0; i < first.events().size(); ++i) {
    const InputEvent &a = first.events()[i], &b = again.events()[i];
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.key, b.key) << i;
    EXPECT_EQ(a.button, b.button) << i;
    EXPECT_EQ(a.touch_id, b.touch_id) << i;
    EXPECT_EQ(a.position, b.position) << i;  // bit for bit
    EXPECT_EQ(a.seconds, b.seconds) << i;
  }
  EXPECT_EQ(InputScript::to_text(again.events()), written);
}

}  // namespace
}  // namespace gc
