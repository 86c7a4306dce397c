// Animators playing controllers: parameters, transitions, tracks, events, play and swaps.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/anim_bindings.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

namespace gc {

// Counts calls of its "Knock" operation, which clip events reach by name.
struct AnimTestKnocker : Component {
  int knocks = 0;
  void Knock() { ++knocks; }
  static void reflect(Fields<AnimTestKnocker>& f) { GC_METHOD(f, Knock); }
};
GC_REGISTER_COMPONENT_AS(AnimTestKnocker, "AnimTestKnocker");

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(GATECRAWL_TEST_DIR) / "platform/anim/fixtures";
constexpr float kStep = 0.1f;

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    world.assets().set_roots({kFixtures});
    auto& bindings = world.service<AnimBindings>();
    bindings.set_color = [this](GameObject& o, const Color& c) {
      colors[o.name()] = c;
      return true;
    };
    bindings.set_sprite = [this](GameObject& o, const std::string& s) {
      sprites.push_back(o.name() + "=" + s);
      return true;
    };
  }

  // An object with an animator (and a knocker for events) and a child named Leaf.
  Animator& make(const std::string& controller) {
    GameObject* o = world.create_object("Door");
    world.create_object("Leaf", o);
    knocker = o->add_component<AnimTestKnocker>();
    Animator* a = o->add_component<Animator>();
    a->set_controller(controller);
    return *a;
  }

  Vec3 position(const Animator& a) const { return a.game_object().transform().local_position(); }

  World world;
  std::map<std::string, Color> colors;
  std::vector<std::string> sprites;
  AnimTestKnocker* knocker = nullptr;
};

void expect_near(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  Animator& a = make("door");
  EXPECT_EQ(a.current_state(), "Shut");
  EXPECT_FALSE(a.get_bool("isOpened"));
  EXPECT_FLOAT_EQ(a.get_float("speed"), 0.75f);
  EXPECT_EQ(a.parameter_count(), 2);
  EXPECT_TRUE(a.has_parameter("speed"));
  EXPECT_FALSE(a.has_parameter("move"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTime) {
  Animator& a = make("door");
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Shut");
  a.set_bool("isOpened", true);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Swing");
  for (int i = 0; i < 9; ++i) a.update(kStep);
  EXPECT_EQ(a.current_state(), "Swing");  // 0.9 of the way
  a.update(kStep * 1.5f);
  EXPECT_EQ(a.current_state(), "Ajar");
  // The any-state transition needs both conditions.
  a.set_bool("isOpened", false);
  a.set_float("speed", 0.75f);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Ajar");
  a.set_float("speed", 0.25f);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Shut");
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Shut");  // "*" never re-enters the state it leads to
}

TEST_F(AnimatorTest, TracksInterpolateAndHoldTheLastKey) {
  Animator& a = make("door");
  a.play("Swing");
  a.update(0.5f);
  expect_near(position(a), {2, 1, 0});
  EXPECT_NEAR(a.game_object().transform().local_euler_angles().z, 45, 1e-3f);
  expect_near(a.game_object().find_child("Leaf")->transform().local_scale(), {2, 2, 1});
  EXPECT_NEAR(colors["Door"].a, 0.5f, 1e-5f);
  a.update(0.25f);
  expect_near(a.game_object().find_child("Leaf")->transform().local_scale(), {2, 2, 1});  // past its last key
  expect_near(position(a), {3, 1.5f, 0});
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndRestartsTheClip) {
  Animator& a = make("door");
  a.play("Swing");
  EXPECT_EQ(a.current_state(), "Swing");
  EXPECT_TRUE(a.is_in_state("Swing"));
  a.update(0.4f);
  a.play("Swing");
  EXPECT_EQ(a.state_time(), 0);
  a.update(0.2f);
  expect_near(position(a), {0.8f, 0.4f, 0});
  LogCapture log;
  a.play("Flying");
  a.play("Flying");
  EXPECT_EQ(a.current_state(), "Swing");
  EXPECT_EQ(log.count("no state \"Flying\""), 1);
}

TEST_F(AnimatorTest, EventsCallTheNamedOperationOncePerPass) {
  Animator& a = make("door");
  a.play("Swing");
  a.update(0.4f);
  EXPECT_EQ(knocker->knocks, 0);
  a.update(0.2f);
  EXPECT_EQ(knocker->knocks, 1);
  a.update(0.2f);
  EXPECT_EQ(knocker->knocks, 1);
}

// A one-shot state that a float cue starts and that clears the cue as it begins: the cue
// plays it once, and a cue given again while it runs plays it once more after it returned.
TEST_F(AnimatorTest, AnEventSettingAParameterClearsTheCueOfAOneShot) {
  Animator& a = make("cue");
  a.set_float("hurt", 1);
  a.update(kStep);
  ASSERT_EQ(a.current_state(), "hurt");
  EXPECT_EQ(a.get_float("hurt"), 1) << "the clear is the clip's first event, at the next step";
  a.update(kStep);
  EXPECT_EQ(a.get_float("hurt"), 0);
  EXPECT_TRUE(a.get_bool("flag")) << "a bool is set by its true / false value";
  EXPECT_EQ(a.current_state(), "hurt");
  a.update(kStep);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "idle") << "0.3 s: the one-shot returned and stays back";
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "idle");

  a.set_float("hurt", 1);
  a.update(kStep);
  a.update(kStep);
  a.set_float("hurt", 1);  // a second cue while it runs
  a.update(kStep);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "hurt") << "the second cue plays it again on its return";
  EXPECT_EQ(a.state_time(), 0);
  EXPECT_EQ(knocker->knocks, 0) << "a set calls no operation";
}

TEST_F(AnimatorTest, LoopingClipsWrapFramesAndRepeatEvents) {
  Animator& a = make("blink");
  EXPECT_EQ(a.current_state(), "Loop");
  GameObject* lid = a.game_object().find_child("Leaf");
  lid->set_name("Lid");
  a.set_controller("blink");                    // targets are found on entering a state
  for (int i = 0; i < 7; ++i) a.update(0.05f);  // 0.35 s: the clip is 0.3 s long
  EXPECT_EQ(sprites, (std::vector<std::string>{"Door=eye:0", "Door=eye:1", "Door=eye:2", "Door=eye:0"}));
  EXPECT_EQ(knocker->knocks, 2);  // at 0 and at 0.3
  EXPECT_TRUE(lid->active_self());
  a.update(0.05f);  // 0.40 -> 0.10 in the clip
  a.update(0.1f);   // 0.20 in the clip: the lid is off
  EXPECT_FALSE(lid->active_self());
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
  Animator& a = make("door");
  LogCapture log;
  a.set_float("move", 1);
  a.set_float("move", 2);
  EXPECT_EQ(a.get_float("move"), 0);
  a.set_float("isOpened", 1);  // a bool set as a float
  EXPECT_FALSE(a.get_bool("isOpened"));
  EXPECT_EQ(log.count("\"move\""), 2);  // one for set, one for get
  EXPECT_EQ(log.count("\"isOpened\""), 1);
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Shut");
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultStateAndKeepsMatchingValues) {
  Animator& a = make("door");
  a.set_bool("isOpened", true);
  a.update(kStep);
  ASSERT_EQ(a.current_state(), "Swing");
  a.set_controller("blink");
  EXPECT_EQ(a.controller_asset()->name, "blink");
  EXPECT_EQ(a.controller.name, "blink");
  EXPECT_EQ(a.current_state(), "Loop");
  EXPECT_FLOAT_EQ(a.get_float("rate"), 3);
  EXPECT_EQ(a.get_float("isOpened"), 0);  // same name, other type: not carried over
  a.set_float("rate", 5);
  a.set_controller("door");
  EXPECT_EQ(a.current_state(), "Shut");
  // Writing the field directly (as a kind table does) is a swap too, on the next step.
  a.controller = AnimControllerRef{"blink", &world.service<AnimLibrary>().get(world, "blink")};
  a.update(kStep);
  EXPECT_EQ(a.current_state(), "Loop");
  EXPECT_FLOAT_EQ(a.get_float("rate"), 3);  // a value of the old "blink" is not remembered
  a.set_controller("door");
  LogCapture log;
  a.set_controller("no_such_controller");
  EXPECT_EQ(a.controller_asset()->name, "door");
  EXPECT_TRUE(log.contains("no animation controller \"no_such_controller\""));
}

TEST_F(AnimatorTest, RunsAfterTheFrameHooksInScaledTimeUnlessAskedOtherwise) {
  Animator& scaled = make("door");
  Animator& unscaled = make("door");
  unscaled.unscaled_time = true;
  scaled.play("Swing");
  unscaled.play("Swing");
  world.step_frame(0.25f);
  EXPECT_NEAR(scaled.state_time(), 0.25f, 1e-6f);
  world.time().time_scale = 0;
  world.step_frame(0.25f);
  EXPECT_NEAR(scaled.state_time(), 0.25f, 1e-6f);
  EXPECT_NEAR(unscaled.state_time(), 0.5f, 1e-6f);
  world.time().time_scale = 1;
  scaled.set_enabled(false);
  world.step_frame(0.25f);
  EXPECT_NEAR(scaled.state_time(), 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, SceneSetsControllerAndStartState) {
  world.load_scene_now("anim_door");
  Animator* a = world.find_component<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->current_state(), "Ajar");
  world.step_frame();
  expect_near(a->game_object().transform().local_position(), {9, 9, 0});
  json dumped = world.dump();
  EXPECT_NE(dumped.dump().find("\"controller\":\"door\""), std::string::npos);
}

TEST_F(AnimatorTest, SceneWithAMissingOrBrokenControllerIsRefused) {
  try {
    world.load_scene_now("anim_missing");
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("no animation controller named \"nothing_here\""), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("anim_missing.json"), std::string::npos) << e.what();
  }
  try {
    world.load_scene_now("anim_broken");
    FAIL();
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("anims/broken.json: states.A.tracks[0].property: unknown property \"wobble\""),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace gc
