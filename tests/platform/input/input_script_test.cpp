// Parsing input scripts and replaying them frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/component_registry.hpp"
#include "platform/input/input_script.hpp"

namespace gc {
namespace {

// Feeds script text to InputScript::parse and checks the events, header and frame times that come
// out, or the exact LoadError text. The replay tests then give a parsed script to an Input with no
// world and call frame_begin once per frame, the first call being frame 0. State is read between
// those calls, because presses, releases and touch phases belong to a single frame. This helper's
// options keep most of those replays away from a window; the last test leaves them out to mix in
// SDL events.
InputOptions headless() {
  InputOptions o;
  o.headless = true;
  return o;
}

using Kind = InputEvent::Kind;

TEST(InputScriptParse, ReadsEveryEventKindWithCommentsAndBlankLines) {
  const char* text =
      "# walk right, then click\n"
      "\n"
      "12 key down D   # start walking\n"
      "40 key up D\n"
      "50 mouse move 120 80.5\n"
      "51 mouse down left\n"
      "52\tmouse up right\n"
      "60 touch down 1 30 150\n"
      "61 touch move 1 40 150\n"
      "70 touch up 1\n";
  InputScript s = InputScript::parse(text, "walk.txt");
  ASSERT_EQ(s.events().size(), 8u);
  const auto& e = s.events();
  EXPECT_EQ(e[0].frame, 12u);
  EXPECT_EQ(e[0].kind, Kind::key_down);
  EXPECT_EQ(e[0].key, Key::D);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, Kind::key_up);
  EXPECT_EQ(e[2].kind, Kind::mouse_move);
  EXPECT_EQ(e[2].position, (Vec2{120, 80.5f}));
  EXPECT_EQ(e[3].kind, Kind::mouse_down);
  EXPECT_EQ(e[3].button, MouseButton::left);
  EXPECT_EQ(e[4].kind, Kind::mouse_up);
  EXPECT_EQ(e[4].button, MouseButton::right);
  EXPECT_EQ(e[5].kind, Kind::touch_down);
  EXPECT_EQ(e[5].touch_id, 1);
  EXPECT_EQ(e[5].position, (Vec2{30, 150}));
  EXPECT_EQ(e[6].kind, Kind::touch_move);
  EXPECT_EQ(e[7].kind, Kind::touch_up);
  // The frame of the latest event, here the touch up, not a count of frames.
  EXPECT_EQ(s.last_frame(), 70u);
}

// The order within a frame carries meaning: if W's up in frame 3 were sorted before its down, the
// key would stay held. A's line comes first in the text but last in the result, as frame 9 is
// later than 3.
TEST(InputScriptParse, SortsByFrameAndKeepsFileOrderWithinAFrame) {
  InputScript s = InputScript::parse("9 key down A\n3 key down W\n3 key up W\n", "s");
  ASSERT_EQ(s.events().size(), 3u);
  EXPECT_EQ(s.events()[0].kind, Kind::key_down);
  EXPECT_EQ(s.events()[0].key, Key::W);
  EXPECT_EQ(s.events()[1].kind, Kind::key_up);
  EXPECT_EQ(s.events()[2].frame, 9u);
}

// One line of script and the reason expected for refusing it. The message leaves out the
// "file:line: " prefix, which each test adds, so both the event and the header suites can use this
// type.
struct BadLine {
  const char* text;
  const char* message;
};

class InputScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, NamesFileLineAndReason) {
  std::string text = std::string("1 key down A\n# fine\n") + GetParam().text + "\n";
  try {
    InputScript::parse(text, "play.txt");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("play.txt:3: ") + GetParam().message);
  }
}

// The cases pin which check speaks first: the frame number, then the device, then the action, then
// the number of words and their values. Limits are tested at or beyond the edge: a frame time of 0
// is refused, and 1e999, too large for a floating-point number, is a bad x and not infinity.
// Surplus words are errors as well as missing ones.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    testing::Values(
        BadLine{"x key down A", "bad frame number \"x\""}, BadLine{"-4 key down A", "bad frame number \"-4\""},
        BadLine{"12", "expected \"FRAME key|mouse|touch|pad|window ACTION ...\""},
        BadLine{"12 stick down A", "unknown device \"stick\" (expected key, mouse, touch, pad, window or time)"},
        BadLine{"12 time", "expected \"FRAME time SECONDS\""},
        BadLine{"12 time 0", "bad frame time \"0\" (seconds, more than 0 and at most 1)"},
        BadLine{"12 time 2.5", "bad frame time \"2.5\" (seconds, more than 0 and at most 1)"},
        BadLine{"seed 7", "\"seed\" belongs in the header, before the first event"},
        BadLine{"12 pad down Z", "unknown pad button \"Z\""},
        BadLine{"12 pad press A", "unknown pad action \"press\" (expected connect, disconnect, down, up or axis)"},
        BadLine{"12 pad axis LeftX 1.5", "bad axis value \"1.5\" (expected -1 to 1)"},
        BadLine{"12 pad axis Wheel 0.5", "unknown pad axis \"Wheel\""},
        BadLine{"12 pad axis LeftX", "expected \"FRAME pad axis AXIS VALUE\""},
        BadLine{"12 pad disconnect now", "expected \"FRAME pad disconnect\""},
        BadLine{"12 window close", "unknown window action \"close\" (expected blur or focus)"},
        BadLine{"12 key press A", "unknown key action \"press\" (expected down or up)"},
        BadLine{"12 key down Spce", "unknown key \"Spce\""},
        BadLine{"12 key down", "expected \"FRAME key down|up KEY\""},
        BadLine{"12 key down A B", "expected \"FRAME key down|up KEY\""},
        BadLine{"12 mouse move 10", "expected \"FRAME mouse move X Y\""},
        BadLine{"12 mouse move 10 abc", "bad y \"abc\""}, BadLine{"12 mouse move 1e999 0", "bad x \"1e999\""},
        BadLine{"12 mouse down thumb", "unknown mouse button \"thumb\""},
        BadLine{"12 mouse wheel 3", "unknown mouse action \"wheel\" (expected move, down or up)"},
        BadLine{"12 touch down 1 30", "expected \"FRAME touch down|move ID X Y\""},
        BadLine{"12 touch up one", "bad touch id \"one\""},
        BadLine{"12 touch up 1 2", "expected \"FRAME touch up ID\""}));

TEST(RecordingHeader, ReadsTheHeaderAndWritesItBack) {
  const char* text =
      "# gatecrawl recording\n"
      "version 1.2.3\n"
      "seed 424242\n"
      "scene LevelStart\n"
      "touch yes\n"
      "frames 900\n"
      "3 key down D\n";
  InputScript s = InputScript::parse(text, "run.txt");
  const RecordingHeader& h = s.header();
  EXPECT_EQ(h.version, "1.2.3");
  EXPECT_EQ(h.version_line, 2);
  EXPECT_EQ(h.seed, 424242u);
  EXPECT_EQ(h.scene, "LevelStart");
  EXPECT_TRUE(h.touch);
  EXPECT_EQ(h.frames, 900u);
  ASSERT_EQ(s.events().size(), 1u);
  // Written, read and written again, the header must give the same text, so to_text may write only
  // lines that parse accepts.
  EXPECT_EQ(InputScript::parse(h.to_text(), "again").header().to_text(), h.to_text());
  // A plain script has no header, and writes none.
  EXPECT_EQ(InputScript::parse("3 key down D\n", "plain").header().to_text(), "");
}

// Kept apart from InputScriptBadLine because these lines need a different lead-in: a header line,
// with no event before them.
class RecordingBadHeader : public testing::TestWithParam<BadLine> {};

TEST_P(RecordingBadHeader, NamesFileLineAndReason) {
  // The header is still open after "version 1", so the line under test is read as a header line,
  // number 2. The same opening makes "version 2" a duplicate.
  std::string text = std::string("version 1\n") + GetParam().text + "\n";
  try {
    InputScript::parse(text, "run.txt");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("run.txt:2: ") + GetParam().message);
  }
}

// 9223372036854775808 is 2 to the power 63, one more than a signed 64-bit integer holds, and is
// refused rather than wrapped. The type word decides how a value is read, so 1.5 is bad as an int.
// A malformed percent sequence is refused in a key as well as in a text.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordingBadHeader,
    testing::Values(BadLine{"version 2", "a second \"version\" line"}, BadLine{"seed", "expected \"seed VALUE\""},
                    BadLine{"seed -1", "bad seed \"-1\""},
                    BadLine{"seed 9223372036854775808", "bad seed \"9223372036854775808\""},
                    BadLine{"touch maybe", "bad touch \"maybe\" (expected yes or no)"},
                    BadLine{"frames 0", "bad frame count \"0\""}, BadLine{"scene A B", "expected \"scene VALUE\""},
                    BadLine{"setting int level", "expected \"setting int|float|text KEY VALUE\""},
                    BadLine{"setting bool a 1", "unknown setting type \"bool\" (expected int, float or text)"},
                    BadLine{"setting int a 1.5", "bad int \"1.5\" for setting \"a\""},
                    BadLine{"setting float a x", "bad float \"x\" for setting \"a\""},
                    BadLine{"setting text a %4", "bad text \"%4\" for setting \"a\""},
                    BadLine{"setting text %zz b", "bad setting key \"%zz\""}));

// The settings a run started with come back with their types, whatever their keys and texts
// hold: spaces, '#', '%', an empty text, bytes beyond ASCII.
TEST(RecordingHeader, SettingsReadBackWithTheirTypes) {
  RecordingHeader h;
  // The C++ type of each value picks the type word: 0 and -70 are written as int, 0.1f as float,
  // the strings as text. The odd key holds a space and a '#', which unescaped would split the line
  // or cut it short.
  h.settings = {{"discNum0", 0},
                {"player_exp", 0.1f},
                {"level", std::string("")},
                {"odd key #1", std::string("50% off\tnow \xc3\xa9")},
                {"chance", -70}};
  std::string text = h.to_text();
  EXPECT_NE(text.find("setting int discNum0 0\n"), std::string::npos) << text;
  // An empty text is written as a lone "%". With nothing there the line would lack its VALUE and
  // be refused on reading.
  EXPECT_NE(text.find("setting text level %\n"), std::string::npos) << text;
  EXPECT_EQ(text.find('#'), std::string::npos) << text;  // nothing reads as a comment
  // Compared for equality, so 0.1f has to survive the trip through decimal text exactly.
  EXPECT_EQ(InputScript::parse(text, "r").header().settings, h.settings);
}

// The time lines are out of order on purpose: the one for frame 5 must take effect first. Frame 9
// still has 0.02, frame 10 switches to 0.01, and that holds with no end, as frame 1000 shows.
TEST(InputScriptFrameTimes, ATimeLineHoldsFromItsFrameUntilTheNext) {
  InputScript s = InputScript::parse("10 time 0.01\n5 time 0.02\n10 key down A\n", "t");
  EXPECT_TRUE(s.has_frame_times());
  // Before the first time line there is no value at all, which differs from a time of 0.
  EXPECT_EQ(s.frame_time(4), std::nullopt);
  EXPECT_EQ(s.frame_time(5), 0.02f);
  EXPECT_EQ(s.frame_time(9), 0.02f);
  EXPECT_EQ(s.frame_time(10), 0.01f);
  EXPECT_EQ(s.frame_time(1000), 0.01f);
  InputScript plain = InputScript::parse("10 key down A\n", "p");
  EXPECT_FALSE(plain.has_frame_times());
  EXPECT_EQ(plain.frame_time(10), std::nullopt);
}

TEST(InputScriptLoad, MissingFileIsALoadError) {
  try {
    InputScript::load("/nonexistent/dir/play.txt");
    FAIL();
  } catch (const LoadError& e) {
    // No line was read, so the line number in the message is 0.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/dir/play.txt:0: cannot read the input script");
  }
}

TEST(InputScriptLoad, ReadsAFile) {
  auto path = std::filesystem::temp_directory_path() / "gatecrawl_input_script_test.txt";
  std::ofstream(path) << "5 key down E\n6 key up E\n";
  InputScript s = InputScript::load(path.string());
  std::filesystem::remove(path);
  ASSERT_EQ(s.events().size(), 2u);
  // source() keeps the path given to load, even though the file itself is already gone.
  EXPECT_EQ(s.source(), path.string());
}

// A compact picture of everything a frame can observe, for comparing runs.
std::string snapshot(const Input& in) {
  std::ostringstream out;
  for (int k = 0; k < static_cast<int>(Key::count); ++k) {
    Key key = static_cast<Key>(k);
    // Idle keys are left out to keep the text short. Held alone would not be enough: a key pressed
    // and released within one frame is no longer held but still has both edges. A key that went
    // down in this frame and stays down prints its name and 110.
    if (in.get_key(key) || in.get_key_down(key) || in.get_key_up(key))
      out << key_name(key) << in.get_key(key) << in.get_key_down(key) << in.get_key_up(key) << ' ';
  }
  out << "H" << in.get_axis_raw("Horizontal") << " V" << in.get_axis_raw("Vertical");
  out << " m" << in.mouse_position().x << ',' << in.mouse_position().y;
  // Goes through the button values 0 to 2 by cast; a button with a higher value would not show up
  // in the comparison.
  for (int b = 0; b < 3; ++b) {
    auto button = static_cast<MouseButton>(b);
    out << in.get_mouse_button(button) << in.get_mouse_button_down(button) << in.get_mouse_button_up(button);
  }
  for (const TouchPoint& t : in.touches())
    out << " t" << t.id << '@' << t.position.x << ',' << t.position.y << '/' << int(t.phase);
  return out.str();
}

// Frames 3, 7 and 11 have no events, which lets the checks see a key, a button and a touch simply
// carrying on. A change of frame numbers here must be followed in the checks of
// EventsApplyAtTheirFrame.
const char* kReplay =
    "2 key down D\n"
    "2 key down W\n"
    "4 key up W\n"
    "5 mouse move 120 80\n"
    "6 mouse down left\n"
    "8 mouse up left\n"
    "9 touch down 1 30 150\n"
    "10 touch move 1 40 150\n"
    "12 touch up 1\n"
    "13 key up D\n";

std::vector<std::string> replay(const std::string& text, int frames) {
  // A new Input and a new parse for each call, so nothing carries over from one run to the next.
  Input input(nullptr, headless());
  input.set_script(std::make_shared<InputScript>(InputScript::parse(text, "replay")));
  std::vector<std::string> seen;
  for (int f = 0; f < frames; ++f) {
    input.frame_begin();
    // Taken after frame_begin has applied the frame's events, so seen[f] is the state during frame
    // f.
    seen.push_back(snapshot(input));
  }
  return seen;
}

// Proves only that two runs agree. Whether the state is the right one is for the next test, which
// replays the same script.
TEST(InputReplay, SameScriptGivesTheSameStateEveryFrame) { EXPECT_EQ(replay(kReplay, 16), replay(kReplay, 16)); }

TEST(InputReplay, EventsApplyAtTheirFrame) {
  Input input(nullptr, headless());
  input.set_script(std::make_shared<InputScript>(InputScript::parse(kReplay, "replay")));
  // Indexed by frame number. Frames without a check, such as 0 and 5, keep an empty function,
  // which the loop skips.
  std::vector<std::function<void()>> checks(16);
  checks[1] = [&] { EXPECT_EQ(input.get_axis_raw("Horizontal"), 0); };
  checks[2] = [&] {
    EXPECT_TRUE(input.get_key_down(Key::D));
    EXPECT_EQ(input.get_axis_raw("Vertical"), 1);
  };
  // The press edge lasts one frame, while the axis stays at 1 for as long as D is held.
  checks[3] = [&] {
    EXPECT_FALSE(input.get_key_down(Key::D));
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 1);
  };
  checks[4] = [&] { EXPECT_TRUE(input.get_key_up(Key::W)); };
  checks[6] = [&] {
    EXPECT_TRUE(input.get_mouse_button_down(MouseButton::left));
    // The move came in frame 5; the pointer keeps its place in later frames without a new event.
    EXPECT_EQ(input.mouse_position(), (Vec2{120, 80}));
  };
  checks[7] = [&] { EXPECT_TRUE(input.get_mouse_button(MouseButton::left)); };
  checks[8] = [&] { EXPECT_TRUE(input.get_mouse_button_up(MouseButton::left)); };
  checks[9] = [&] { EXPECT_EQ(input.find_touch(1)->phase, TouchPhase::began); };
  checks[10] = [&] { EXPECT_EQ(input.find_touch(1)->position, (Vec2{40, 150})); };
  // The touch is still down but has no event in frame 11, so its phase falls back to stationary.
  checks[11] = [&] { EXPECT_EQ(input.find_touch(1)->phase, TouchPhase::stationary); };
  // A lifted touch can still be found in the frame it ends, so that frame can react to it; one
  // frame later the lookup gives null.
  checks[12] = [&] { EXPECT_EQ(input.find_touch(1)->phase, TouchPhase::ended); };
  checks[13] = [&] {
    EXPECT_EQ(input.find_touch(1), nullptr);
    EXPECT_EQ(input.get_axis_raw("Horizontal"), 0);
  };
  for (int f = 0; f < 16; ++f) {
    input.frame_begin();
    // Stops the test at once if the numbering drifts, since the checks would then look at the
    // wrong frames.
    ASSERT_EQ(input.frame(), static_cast<uint64_t>(f));
    if (checks[f]) {
      SCOPED_TRACE("frame " + std::to_string(f));
      checks[f]();
    }
  }
}

TEST(InputReplay, ScriptEventsFollowTheWindowEventsOfTheSameFrame) {
  // In a window both sources feed one frame: the queued press is drained first, then the
  // script's release, so frame 1 sees a press and a release and the key ends up not held.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // The driver hint has to be set before this call, which is where SDL chooses its video driver;
  // the dummy one needs no display.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    // Default options, not headless(), so that frame_begin also takes events from SDL's queue. The
    // enclosing block destroys this Input before the video subsystem is shut down.
    Input input(nullptr, {});
    input.set_script(std::make_shared<InputScript>(InputScript::parse("1 key up A\n", "s")));
    // Uses up frame 0 before the press is queued, so the press and the script's release both fall
    // in frame 1.
    input.frame_begin();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&press);
    input.frame_begin();
    EXPECT_TRUE(input.get_key_down(Key::A));
    EXPECT_TRUE(input.get_key_up(Key::A));
    // This is the line that depends on the order: with the release applied first, the press after
    // it would leave A held.
    EXPECT_FALSE(input.get_key(Key::A));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gc
