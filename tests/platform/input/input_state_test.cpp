// Key, axis, mouse and touch state of the Input system, fed through its event entry points.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"

namespace gc {
namespace {

// Feeds an Input hand-made events and reads the resulting state back, with no window behind it.
// Tests that need an Input build their own, so no state leaks between them. The usual order is
// frame_begin, then events, then queries: frame_begin closes the previous frame, dropping its
// down, up and began marks while held keys, buttons and fingers carry over. The key, mouse and
// touch tests call the entry points directly, while the SDL tests go through handle_sdl_event to
// check the translation in front of the same state.
InputOptions headless() {
  InputOptions o;
  o.headless = true;
  return o;
}

InputOptions touch_headless() {
  InputOptions o = headless();
  o.touch = true;
  return o;
}

// The label becomes part of the gtest name, so it has to be unique and made of letters, digits and
// underscores.
struct AxisCase {
  const char* label;
  std::vector<Key> held;
  float horizontal;
  float vertical;
};

class AxisTest : public testing::TestWithParam<AxisCase> {};

// Exact comparison is fine here because the axes only take the whole values -1, 0 and 1. Two keys
// for the same direction do not add up: A with Left stays at -1, not -2, while A with Right
// cancels to 0.
TEST_P(AxisTest, RawAxesFromHeldKeys) {
  const AxisCase& c = GetParam();
  Input input(nullptr, headless());
  input.frame_begin();
  for (Key k : c.held) input.press_key(k);
  EXPECT_EQ(input.get_axis_raw("Horizontal"), c.horizontal);
  EXPECT_EQ(input.get_axis_raw("Vertical"), c.vertical);
}

INSTANTIATE_TEST_SUITE_P(Keys, AxisTest,
                         testing::Values(AxisCase{"none", {}, 0, 0}, AxisCase{"A", {Key::A}, -1, 0},
                                         AxisCase{"D", {Key::D}, 1, 0}, AxisCase{"A_and_D", {Key::A, Key::D}, 0, 0},
                                         AxisCase{"W", {Key::W}, 0, 1}, AxisCase{"S", {Key::S}, 0, -1},
                                         AxisCase{"W_and_S", {Key::W, Key::S}, 0, 0},
                                         AxisCase{"Left", {Key::Left}, -1, 0}, AxisCase{"Right", {Key::Right}, 1, 0},
                                         AxisCase{"Up", {Key::Up}, 0, 1}, AxisCase{"Down", {Key::Down}, 0, -1},
                                         AxisCase{"A_and_Left", {Key::A, Key::Left}, -1, 0},
                                         AxisCase{"A_and_Right", {Key::A, Key::Right}, 0, 0},
                                         AxisCase{"D_and_W", {Key::D, Key::W}, 1, 1},
                                         AxisCase{"unrelated_E", {Key::E}, 0, 0}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.label); });

TEST(InputKeys, AxisFallsBackWhenKeyReleased) {
  Input input(nullptr, headless());
  input.frame_begin();
  input.press_key(Key::D);
  // Starting another frame makes D a key held from earlier, so the release is tested apart from
  // the press and the axis must follow the held state.
  input.frame_begin();
  input.release_key(Key::D);
  EXPECT_EQ(input.get_axis_raw("Horizontal"), 0);
}

TEST(InputKeys, UnknownAxisReadsZeroAndWarnsOnce) {
  LogCapture log;
  Input input(nullptr, headless());
  // D is held so that the zero below comes from the unknown name and not from idle keys.
  input.press_key(Key::D);
  EXPECT_EQ(input.get_axis_raw("Sideways"), 0);
  EXPECT_EQ(input.get_axis_raw("Sideways"), 0);
  // Two lookups leave one message, so code polling a misspelled axis each frame does not flood the
  // log.
  EXPECT_EQ(log.count("Sideways"), 1);
}

TEST(InputKeys, DownOnlyInThePressedFrameHeldUntilReleased) {
  Input input(nullptr, headless());
  input.frame_begin();
  input.press_key(Key::Space);
  EXPECT_TRUE(input.get_key_down(Key::Space));
  EXPECT_TRUE(input.get_key(Key::Space));
  EXPECT_FALSE(input.get_key_up(Key::Space));

  input.frame_begin();
  EXPECT_FALSE(input.get_key_down(Key::Space));
  EXPECT_TRUE(input.get_key(Key::Space));
  input.press_key(Key::Space);  // a repeated down while held is not a new press
  EXPECT_FALSE(input.get_key_down(Key::Space));

  input.frame_begin();
  input.release_key(Key::Space);
  EXPECT_FALSE(input.get_key(Key::Space));
  EXPECT_TRUE(input.get_key_up(Key::Space));

  input.frame_begin();
  EXPECT_FALSE(input.get_key_up(Key::Space));
  EXPECT_FALSE(input.get_key_down(Key::Space));
}

TEST(InputKeys, PressAndReleaseInOneFrameStillCountsAsPressed) {
  Input input(nullptr, headless());
  input.frame_begin();
  input.press_key(Key::R);
  // The release ends the held state but leaves the press mark of this frame in place, so a tap
  // shorter than a frame is not lost to code that polls once per frame.
  input.release_key(Key::R);
  EXPECT_TRUE(input.get_key_down(Key::R));
  EXPECT_TRUE(input.get_key_up(Key::R));
  EXPECT_FALSE(input.get_key(Key::R));
  EXPECT_FALSE(input.get_key_down(Key::F));
}

TEST(InputKeys, KeyNamesRoundTrip) {
  // Walks the values from 0 up to Key::count, so a key added to the enum without a name that
  // parses back to it fails here.
  for (int i = 0; i < static_cast<int>(Key::count); ++i) {
    Key parsed;
    // Has to be an ASSERT: after a failed parse the uninitialised parsed must not be read.
    ASSERT_TRUE(key_from_name(key_name(static_cast<Key>(i)), parsed)) << key_name(static_cast<Key>(i));
    EXPECT_EQ(parsed, static_cast<Key>(i));
  }
  Key k;
  EXPECT_TRUE(key_from_name("escape", k));
  EXPECT_EQ(k, Key::Escape);
  EXPECT_FALSE(key_from_name("Spce", k));
  EXPECT_FALSE(key_from_name("", k));
}

TEST(InputMouse, ReleaseIsReportedInItsFrameOnly) {
  Input input(nullptr, headless());
  input.frame_begin();
  input.move_mouse({120, 80});
  input.press_mouse(MouseButton::left);
  EXPECT_TRUE(input.get_mouse_button_down(MouseButton::left));
  EXPECT_FALSE(input.get_mouse_button_down(MouseButton::right));
  EXPECT_EQ(input.mouse_position(), (Vec2{120, 80}));

  input.frame_begin();
  EXPECT_TRUE(input.get_mouse_button(MouseButton::left));
  EXPECT_FALSE(input.get_mouse_button_up(MouseButton::left));
  input.release_mouse(MouseButton::left);
  EXPECT_TRUE(input.get_mouse_button_up(MouseButton::left));
  EXPECT_FALSE(input.get_mouse_button(MouseButton::left));

  input.frame_begin();
  EXPECT_FALSE(input.get_mouse_button_up(MouseButton::left));
  input.release_mouse(MouseButton::left);  // not held: no second release
  EXPECT_FALSE(input.get_mouse_button_up(MouseButton::left));
}

TEST(InputMouse, WorldPositionGoesThroughTheCameraMapping) {
  Input input(nullptr, headless());
  input.move_mouse({40, 20});
  EXPECT_EQ(input.mouse_world_position(), (Vec2{40, 20}));  // no camera yet: unchanged
  // The mapping is installed after the move and still applies to it, so the world position is not
  // fixed when the mouse moves. With y flipped, (40, 20) gives 40 / 16 - 10 = -7.5 and 5 - 20 / 16
  // = 3.75.
  input.set_screen_to_world([](Vec2 p) { return Vec2{p.x / 16 - 10, 5 - p.y / 16}; });
  EXPECT_EQ(input.mouse_world_position(), (Vec2{-7.5f, 3.75f}));
}

TEST(InputTouch, PhasesAcrossFrames) {
  Input input(nullptr, touch_headless());
  EXPECT_TRUE(input.touch_mode());
  input.frame_begin();
  input.touch_down(1, {30, 150});
  // Stops the test before touches()[0] would index an empty list.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::began);

  input.frame_begin();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::stationary);
  input.touch_move(1, {40, 150});
  input.touch_down(2, {300, 150});
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.find_touch(1)->phase, TouchPhase::moved);
  EXPECT_EQ(input.find_touch(1)->position, (Vec2{40, 150}));
  EXPECT_EQ(input.find_touch(1)->start_position, (Vec2{30, 150}));
  EXPECT_EQ(input.find_touch(2)->phase, TouchPhase::began);

  input.frame_begin();
  // A lifted finger stays in the list as ended until the next frame_begin, which gives readers one
  // frame to see it; after that find_touch returns null.
  input.touch_up(1);
  EXPECT_EQ(input.find_touch(1)->phase, TouchPhase::ended);
  EXPECT_EQ(input.find_touch(2)->phase, TouchPhase::stationary);

  input.frame_begin();
  EXPECT_EQ(input.find_touch(1), nullptr);
  ASSERT_EQ(input.touches().size(), 1u);
  input.touch_move(7, {1, 1});  // an unknown finger is ignored
  EXPECT_EQ(input.touches().size(), 1u);
}

TEST(InputTouch, MoveInTheFrameOfTheTouchKeepsBegan) {
  Input input(nullptr, headless());
  input.frame_begin();
  input.touch_down(3, {10, 10});
  // The position follows the move but the phase does not turn to moved, otherwise code waiting for
  // began would miss a finger that slides in its first frame.
  input.touch_move(3, {12, 10});
  EXPECT_EQ(input.find_touch(3)->phase, TouchPhase::began);
  EXPECT_EQ(input.find_touch(3)->position, (Vec2{12, 10}));
}

// SDL events as the window delivers them; no display is needed to translate them.
SDL_Event key_event(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  // Only the scancode is filled in, so the translation has to go by physical key and not by the
  // layout-dependent keycode.
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

TEST(InputSdl, ScancodesMapToKeysAndRepeatsAreIgnored) {
  Input input(nullptr, {});
  input.frame_begin();
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_A));
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_0));
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_F11));
  EXPECT_EQ(input.get_axis_raw("Horizontal"), -1);
  EXPECT_TRUE(input.get_key_down(Key::Escape));
  EXPECT_TRUE(input.get_key_down(Key::Num0));
  EXPECT_TRUE(input.get_key_down(Key::F11));

  input.frame_begin();
  input.handle_sdl_event(key_event(SDL_KEYUP, SDL_SCANCODE_A));
  // Sent after the release on purpose: A is no longer held, so only the repeat flag tells this
  // event from a new press.
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDL_SCANCODE_A, 1));  // auto-repeat
  EXPECT_FALSE(input.get_key(Key::A));
  EXPECT_FALSE(input.get_key_down(Key::A));
}

TEST(InputSdl, MouseGoesThroughTheLetterboxAndQuitIsRecorded) {
  Input input(nullptr, {});
  // Stands for a bar of 40 pixels on the left and a scale of 2: the click at (280, 160) becomes
  // ((280 - 40) / 2, 160 / 2) = (120, 80). No motion event is sent, so the position comes from the
  // button event itself.
  input.set_window_to_logical([](Vec2 p) { return Vec2{(p.x - 40) / 2, p.y / 2}; });
  int seen = 0;
  input.add_event_listener([&](const SDL_Event&) { ++seen; });
  input.frame_begin();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 280;
  down.button.y = 160;
  input.handle_sdl_event(down);
  EXPECT_TRUE(input.get_mouse_button_down(MouseButton::left));
  EXPECT_EQ(input.mouse_position(), (Vec2{120, 80}));

  SDL_Event synthetic = down;  // a finger's copy of a click is not a mouse click
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  // Uses the right button because the left one is already held and would hide a click that slipped
  // through.
  synthetic.button.button = SDL_BUTTON_RIGHT;
  input.handle_sdl_event(synthetic);
  EXPECT_FALSE(input.get_mouse_button(MouseButton::right));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.handle_sdl_event(quit);
  EXPECT_TRUE(input.quit_requested());
  // Counts the click, the synthetic click and the quit: listeners also get events that leave the
  // input state unchanged.
  EXPECT_EQ(seen, 3);
}

TEST(InputSdl, FingersMapToLogicalPixelsWithSmallIds) {
  Input input(nullptr, {});
  // SDL gives finger positions as fractions of the window, so its size is needed first: (0.25 *
  // 640, 0.5 * 360) = (160, 180), which the mapping halves to (80, 90).
  input.set_window_size(640, 360);
  input.set_window_to_logical([](Vec2 p) { return p / 2; });
  input.frame_begin();
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // A large SDL id, to show that callers see a small one instead, here 1000.
  finger.tfinger.fingerId = 987654321;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  input.handle_sdl_event(finger);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].id, 1000);
  EXPECT_EQ(input.touches()[0].position, (Vec2{80, 90}));
  finger.type = SDL_FINGERUP;
  input.handle_sdl_event(finger);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::ended);

  // A renderer that hands out fingers normalised to its logical screen maps them itself.
  input.set_touch_to_logical([](Vec2 p) { return Vec2{p.x * 320, p.y * 180}; });
  // Drops the ended finger, so the next one is alone in the list.
  input.frame_begin();
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 5;
  input.handle_sdl_event(finger);
  ASSERT_EQ(input.touches().size(), 1u);
  // The next finger gets a new id, although 1000 is no longer in use.
  EXPECT_EQ(input.touches()[0].id, 1001);
  // 0.25 * 320 = 80 and 0.5 * 180 = 90. The window mapping is still set but must not be applied on
  // top, which would halve this to (40, 45).
  EXPECT_EQ(input.touches()[0].position, (Vec2{80, 90}));
}

}  // namespace
}  // namespace gc
