// Reading controller files: what is accepted, and where a malformed one is said to be wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/anim/anim_library.hpp"
#include "platform/core/engine.hpp"

namespace gc {
namespace {

// Feeds controller descriptions to the animation reader and compares the states it builds, or the
// exact error text, with what is expected. The inline texts go through this helper, whose fixed
// file name is what their errors begin with; they have to be valid JSON, so that a refusal comes
// from the controller rules. The library tests load whole asset roots instead: the game's own,
// which must offer certain names, and a fixture with a malformed file. The last test starts the
// game binary on a bad controller and reads its exit status and error output.
AnimController parse(const std::string& text) { return AnimController::parse(json::parse(text), "t", "anims/t.json"); }

// One text covers the conversions made while reading: names turn into indices, frames into keys,
// two-number vectors into three, and events into time order.
TEST(AnimControllerParse, ReadsParametersStatesTracksAndTransitions) {
  AnimController c = parse(R"({
    "parameters": {"isOpened": {"type": "bool", "default": true}, "move": {"type": "float"}},
    "default_state": "B",
    "states": {
      "A": {"loop": true, "tracks": [{"property": "sprite", "frames": ["x:0", "x:1"], "fps": 4}]},
      "B": {"speed": 2, "tracks": [{"property": "position", "target": "Arm", "keys": [[0, [1, 2]], [0.5, [3, 4, 5]]]},
                                   {"property": "scale", "keys": [[0, [2, 3]]]}],
            "events": [{"time": 0.7, "call": "Done"}, {"time": 0.1, "call": "Early"}]}
    },
    "transitions": [{"from": "*", "to": "A", "when": [{"param": "move", "op": ">", "value": 0.5}], "exit_time": 0.25}]
  })");
  ASSERT_EQ(c.parameters.size(), 2u);
  // Parameter values are held as numbers even for a bool, so the default true reads back as 1.
  EXPECT_EQ(c.parameters[c.find_parameter("isOpened")].default_value, 1);
  // B comes second in the text, so taking the first state as the default would fail here.
  EXPECT_EQ(c.states[c.default_state].name, "B");
  const AnimState& a = c.states[c.find_state("A")];
  EXPECT_TRUE(a.loop);
  EXPECT_FLOAT_EQ(a.duration, 0.5f);  // two frames at 4 fps
  // Two listed frames give three keys, so the reader adds one of its own; code that counts keys
  // must not take the number for the frame count.
  ASSERT_EQ(a.tracks[0].keys.size(), 3u);
  EXPECT_EQ(a.tracks[0].keys[1].text, "x:1");
  const AnimState& b = c.states[c.find_state("B")];
  // The last key is at 0.5, so it is the event at 0.7 that sets the length. The speed of 2 is
  // stored separately and does not shorten it to 0.35.
  EXPECT_FLOAT_EQ(b.duration, 0.7f);  // the last event
  EXPECT_FLOAT_EQ(b.speed, 2);
  EXPECT_EQ(b.tracks[0].target, "Arm");
  EXPECT_EQ(b.tracks[0].keys[0].value[2], 0);  // a 2D position has z = 0
  EXPECT_EQ(b.tracks[1].keys[0].value[2], 1);  // a 2D scale has z = 1
  // Written after Done in the text but earlier in time, 0.1 against 0.7: events are stored sorted.
  EXPECT_EQ(b.events[0].call, "Early");
  ASSERT_EQ(c.transitions.size(), 1u);
  // The "*" source is stored as -1, which cannot clash with the index of a state.
  EXPECT_EQ(c.transitions[0].from, -1);
  EXPECT_EQ(c.transitions[0].conditions[0].op, AnimCompare::greater);
  EXPECT_FLOAT_EQ(*c.transitions[0].exit_time, 0.25f);
}

// A text that must be refused, and the error expected after the file name. Both pointers refer to
// string literals, which live for the whole run, so copies of the struct held by gtest stay valid.
struct BadController {
  const char* text;
  const char* message;
};

class AnimControllerBad : public testing::TestWithParam<BadController> {};

// Only a LoadError counts as a refusal; another exception type passes the catch and gtest reports
// it as a failure. The whole message is compared, so rewording an error in the reader means
// changing its case below as well.
TEST_P(AnimControllerBad, NamesFilePlaceAndReason) {
  try {
    parse(GetParam().text);
    FAIL() << "accepted " << GetParam().text;
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("anims/t.json: ") + GetParam().message);
  }
}

// The place in a message is a path from the top of the file, with list entries counted from 0.
// Keys at times 1 and then 0 are reported at keys[1], the entry that breaks the order, not the one
// before it. Texts with a single state can leave out "default_state", which is needed only from
// two states on. Cases are numbered by position, so one inserted in the middle renumbers the tests
// after it.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimControllerBad,
    testing::Values(
        BadController{R"([])", "expected an object, got an array"},
        BadController{R"({"parameters": {}})", "no \"states\""},
        BadController{R"({"states": {}})", "states: expected an object with at least one state"},
        BadController{R"({"states": {"A": {}}, "clips": 1})", "unknown key \"clips\""},
        BadController{R"({"states": {"A": {}, "B": {}}})",
                      "\"default_state\" is needed when there is more than one state"},
        BadController{R"({"states": {"A": {}}, "default_state": "Z"})", "default_state: no state \"Z\""},
        BadController{R"({"parameters": {"p": {"type": "int"}}, "states": {"A": {}}})",
                      "parameters.p: type: expected \"bool\" or \"float\""},
        BadController{R"({"parameters": {"p": {"type": "bool", "default": 1}}, "states": {"A": {}}})",
                      "parameters.p.default: expected a boolean, got an integer"},
        BadController{R"({"states": {"A": {"loop": "yes"}}})", "states.A.loop: expected a boolean"},
        BadController{R"({"states": {"A": {"duration": -1}}})", "states.A.duration: must not be negative"},
        BadController{R"({"states": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})",
                      "states.A.tracks[0].property: unknown property \"wobble\" (expected position, scale, rotation, "
                      "color, sprite, active or drawn)"},
        BadController{R"({"states": {"A": {"tracks": [{"property": "position"}]}}})",
                      "states.A.tracks[0]: no \"keys\""},
        BadController{R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[0, [1]]]}]}}})",
                      "states.A.tracks[0].keys[0]: expected [x, y] or [x, y, z]"},
        BadController{
            R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[1, [0, 0]], [0, [1, 1]]]}]}}})",
            "states.A.tracks[0].keys[1]: keys must be in time order"},
        BadController{R"({"states": {"A": {"tracks": [{"property": "color", "keys": [[0, "red"]]}]}}})",
                      "states.A.tracks[0].keys[0]: bad colour \"red\" (use #rrggbb or #rrggbbaa)"},
        BadController{R"({"states": {"A": {"tracks": [{"property": "drawn", "keys": [[0, 1]]}]}}})",
                      "states.A.tracks[0].keys[0]: expected true or false"},
        BadController{R"({"states": {"A": {"tracks": [{"property": "sprite", "frames": ["a"]}]}}})",
                      "states.A.tracks[0]: \"frames\" needs \"fps\""},
        BadController{R"({"states": {"A": {"tracks": [{"property": "scale", "frames": ["a"], "fps": 2}]}}})",
                      "states.A.tracks[0]: \"frames\" is only for sprite tracks"},
        BadController{R"({"states": {"A": {"events": [{"time": 1}]}}})",
                      "states.A.events[0]: \"call\": expected an operation name"},
        BadController{R"({"states": {"A": {"events": [{"time": 0, "set": "cue", "value": 0}]}}})",
                      "states.A.events[0].set: no parameter \"cue\""},
        BadController{R"({"parameters": {"cue": {"type": "float"}},
                          "states": {"A": {"events": [{"time": 0, "set": "cue", "call": "Knock", "value": 0}]}}})",
                      "states.A.events[0]: \"set\" takes no \"call\" or \"target\""},
        BadController{R"({"parameters": {"cue": {"type": "bool"}},
                          "states": {"A": {"events": [{"time": 0, "set": "cue", "value": 0}]}}})",
                      "states.A.events[0].value: expected a boolean for bool \"cue\""},
        BadController{R"({"states": {"A": {"events": [{"time": 0, "call": "Knock", "value": 0}]}}})",
                      "states.A.events[0].value: only a \"set\" takes a value"},
        BadController{R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exit_time": 1}]})",
                      "transitions[0].to: no state \"B\""},
        BadController{R"({"states": {"A": {}}, "transitions": [{"from": "*", "to": "A"}]})",
                      "transitions[0]: a transition needs conditions (\"when\") or an \"exit_time\""},
        BadController{
            R"({"states": {"A": {}}, "transitions": [{"from": "*", "to": "A", "when": [{"param": "q", "value": 1}]}]})",
            "transitions[0].when[0].param: no parameter \"q\""},
        BadController{R"({"parameters": {"b": {"type": "bool"}}, "states": {"A": {}},
                          "transitions": [{"from": "*", "to": "A", "when": [{"param": "b", "op": ">", "value": true}]}]})",
                      "transitions[0].when[0].op: expected \"==\" or \"!=\" for a bool"},
        BadController{R"({"parameters": {"b": {"type": "bool"}}, "states": {"A": {}},
                          "transitions": [{"from": "*", "to": "A", "when": [{"param": "b", "value": 1}]}]})",
                      "transitions[0].when[0].value: expected a boolean for bool \"b\""}));

// The names are looked up as strings, so renaming a state or parameter in a shipped file breaks
// nothing at compile time and shows up here.
TEST(AnimLibrary, ShippedControllersLoadAndOfferWhatTheGameUses) {
  World world;  // the game's own assets/
  auto& library = world.service<AnimLibrary>();
  library.load_all(world);
  const AnimController& curtain = library.get(world, "loading_curtain");
  // An ASSERT rather than an EXPECT: a negative result must not reach the next line, which uses it
  // as an index.
  ASSERT_GE(curtain.find_parameter("isOpened"), 0);
  EXPECT_EQ(curtain.parameters[curtain.find_parameter("isOpened")].default_value, 1);
  EXPECT_GE(library.get(world, "chapter_banner").find_state("ChapterOpen"), 0);
  const AnimController& player = library.get(world, "player");
  for (const char* p : {"move", "forward", "die"}) EXPECT_GE(player.find_parameter(p), 0) << p;
  for (const char* s : {"idle", "walk", "death"}) EXPECT_GE(player.find_state(s), 0) << s;
}

// A malformed file makes the load throw instead of being skipped, and the error has to say which
// file it was. The reason after the name is left unchecked.
TEST(AnimLibrary, LoadAllStopsAtAMalformedFile) {
  World world;
  world.assets().set_roots({std::filesystem::path(GATECRAWL_TEST_DIR) / "platform/anim/fixtures"});
  try {
    world.service<AnimLibrary>().load_all(world);
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("anims/broken.json: "), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

// Runs the game as a separate process on an asset root that holds one bad controller, to show that
// the load error ends the program with a status and a message. The data folder and the captured
// output lie under the same root, so one removal clears everything.
TEST(AnimLibrary, GameRefusesAMalformedControllerAtStart) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "gatecrawl_bad_anim_root";
  fs::create_directories(root / "anims");
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before the game starts.
  std::ofstream(root / "anims" / "door.json")
      << R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[0, [1]]]}]}}})";
  fs::path err = root / "stderr.txt";
  // Variables set in front of the program name hold for that one command and leave the test's own
  // environment alone. The dummy SDL drivers avoid the need for a display or sound device, and 2>
  // sends the error output to the file read below.
  std::string cmd = "GATECRAWL_ASSETS=" + root.string() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                    GATECRAWL_BINARY + " --data-dir " + (root / "data").string() + " --headless --frames 1 2>" +
                    err.string();
  int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the checks, because a failing ASSERT returns at once and would leave the folder
  // behind. The output is already in message by now.
  fs::remove_all(root);
  // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only after
  // a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // Compares the entire error output, final newline included, so one more line on stderr would
  // fail this. The key [0, [1]] gives a single coordinate where two or three are expected.
  EXPECT_EQ(message, "anims/door.json: states.A.tracks[0].keys[0]: expected [x, y] or [x, y, z]\n");
}

}  // namespace
}  // namespace gc
