// Buttons, joysticks and the pointer-over test driven through the Input system, as a replayed
// input script drives them.
#include <gtest/gtest.h>

#include "platform/core/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/presentation.hpp"
#include "platform/ui/ui_system.hpp"

namespace gc {
namespace {

// Target for the scene bindings in the last test. A scene can name Bump because reflect lists it
// as a method; an operation that is not listed ends in a log line, not a call.
class UiTestCounter : public Component {
 public:
  int bumps = 0;
  void Bump() { ++bumps; }
  static void reflect(Fields<UiTestCounter>& f) { GC_METHOD(f, Bump); }
};
GC_REGISTER_COMPONENT(UiTestCounter);

class UiInteractionTest : public ::testing::Test {
 protected:
  UiInteractionTest() {
    world.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/platform/ui/fixtures", AssetStore::default_root()});
    input = &install_input(world, InputOptions{"", false, true});
    PresentationOptions options;
    options.headless = true;
    install_presentation(world, options);
  }
  // Plays a script from the current frame on; its frame numbers count from now.
  void play(const std::string& script, int frames) {
    // Rewrites each line's leading frame number as an absolute one. With frame_count at 120, "1
    // mouse down left" becomes "121 mouse down left"; substr(space) keeps the space, so the rest
    // joins on unchanged. Each non-empty line needs a number, then a space: without the space,
    // substr throws.
    std::string shifted;
    uint64_t now = world.time().frame_count;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      size_t space = line.find(' ');
      shifted += std::to_string(now + std::stoull(line.substr(0, space))) + line.substr(space) + "\n";
    }
    // Replaces the previous script, but the pointer position, held buttons and fingers carry over,
    // and later calls rely on that. To play every event, frames must be greater than the script's
    // last frame number.
    input->set_script(std::make_shared<InputScript>(InputScript::parse(shifted, "test script")));
    world.run_frames(frames);
  }
  // Returns null when either the object or its component is missing, so a caller can assert on the
  // result before using it.
  template <class T>
  T* widget(const std::string& object) {
    GameObject* o = world.find_by_name(object);
    return o ? o->get_component<T>() : nullptr;
  }
  World world;
  Input* input = nullptr;
};

// The gallery's "Dash" button covers logical x 296..376, y 176..208.
TEST_F(UiInteractionTest, AClickIsAPressAndReleaseOverTheButton) {
  world.load_scene_now("gallery");
  Button* button = widget<Button>("Button");
  ASSERT_TRUE(button);
  int clicks = 0;
  int id = button->add_listener([&] { ++clicks; });

  play("0 mouse move 330 190\n1 mouse down left\n3 mouse up left\n", 5);
  EXPECT_EQ(clicks, 1);

  // Pressed on the button, released beside it: no click.
  play("0 mouse move 330 190\n1 mouse down left\n2 mouse move 200 100\n3 mouse up left\n", 5);
  EXPECT_EQ(clicks, 1);

  // A finger works like the mouse.
  play("0 touch down 4 300 200\n2 touch up 4\n", 4);
  // The finger lands at (300, 200), inside the button's area, and lifts there two frames later.
  EXPECT_EQ(clicks, 2);

  button->interactable = false;
  play("0 mouse move 330 190\n1 mouse down left\n2 mouse up left\n", 4);
  EXPECT_EQ(clicks, 2);

  button->interactable = true;
  // The id from add_listener removes just that listener. One click then runs both new ones, so
  // other goes from 0 to 2 while clicks stays at 2.
  button->remove_listener(id);
  int other = 0;
  button->add_listener([&] { ++other; });
  button->add_listener([&] { ++other; });
  // No move is needed: the pointer still rests at (330, 190) from the script before.
  play("0 mouse down left\n1 mouse up left\n", 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 2);

  button->remove_all_listeners();
  world.find_by_name("Canvas")->get_component<Canvas>()->set_enabled(false);
  // Counts into clicks again, so a click that got through the disabled canvas would show up as 3.
  button->add_listener([&] { ++clicks; });
  play("0 mouse down left\n1 mouse up left\n", 3);
  EXPECT_EQ(clicks, 2) << "a disabled canvas takes no clicks";
}

TEST_F(UiInteractionTest, ListenersMayReplaceThemselvesDuringAClick) {
  world.load_scene_now("gallery");
  Button* button = widget<Button>("Button");
  int first = 0, second = 0;
  // The listener drops the whole list, itself included, while it is being called. The first click
  // gives first = 1 and second = 0; the second click runs only the replacement. If a click also
  // ran listeners added during it, second would end at 2.
  button->add_listener([&] {
    ++first;
    button->remove_all_listeners();
    button->add_listener([&] { ++second; });
  });
  button->click();
  button->click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The gallery's joystick: 48 px square at logical (12, 156), centre (36, 180), radius 16.
TEST_F(UiInteractionTest, JoystickFollowsAFingerOrTheMouseAndRecentres) {
  world.load_scene_now("gallery");
  Joystick* stick = widget<Joystick>("Joystick");
  ASSERT_TRUE(stick);
  play("0 touch down 2 36 180\n1 touch move 2 52 180\n", 2);
  // The finger went down on the centre and moved 16 px right, one full radius, so the value is 16
  // / 16 = 1.
  EXPECT_NEAR(stick->horizontal(), 1, 1e-4);
  EXPECT_NEAR(stick->vertical(), 0, 1e-4);
  // Finger 2 is still down from the last script. It is now 8 px above the centre: 8 / 16 = 0.5,
  // with the sign turned because logical y grows downwards.
  play("0 touch move 2 36 172\n", 1);
  EXPECT_NEAR(stick->horizontal(), 0, 1e-4);
  EXPECT_NEAR(stick->vertical(), 0.5f, 1e-4) << "screen up is joystick up";
  play("0 touch move 2 100 100\n", 1);
  // The offset (64, -80) is about 102 px long, far beyond the 16 px radius.
  EXPECT_NEAR(stick->direction().length(), 1, 1e-4) << "clamped to the rim";
  play("0 touch up 2\n", 1);
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
  EXPECT_FALSE(stick->held());

  play("0 mouse move 36 180\n1 mouse down left\n2 mouse move 28 188\n", 3);
  // (28, 188) is 8 px left of the centre and 8 px below it, half a radius on each axis.
  EXPECT_NEAR(stick->horizontal(), -0.5f, 1e-4);
  EXPECT_NEAR(stick->vertical(), -0.5f, 1e-4);
  play("0 mouse up left\n", 1);
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
}

TEST_F(UiInteractionTest, PointerOverTheInterfaceIsTestedAgainstLiveWidgets) {
  world.load_scene_now("gallery");
  play("0 mouse move 330 190\n", 1);
  EXPECT_TRUE(is_pointer_over_ui());
  play("0 mouse move 192 108\n", 1);
  EXPECT_FALSE(is_pointer_over_ui()) << "the middle of the room";
  EXPECT_FALSE(is_pointer_over_ui({20, 8})) << "labels do not take the pointer";
  EXPECT_TRUE(is_pointer_over_ui({12, 22})) << "the health bar image";
  // No frame runs between these changes and the next query, so the answer has to come from the
  // widgets as they are now, not from a result kept since the last frame.
  world.find_by_name("HealthBack")->get_component<Image>()->color.a = 0;
  world.find_by_name("HealthFill")->get_component<Image>()->color.a = 0;
  EXPECT_FALSE(is_pointer_over_ui({12, 22})) << "an invisible image lets the pointer through";
  world.find_by_name("Button")->set_active(false);
  EXPECT_FALSE(is_pointer_over_ui({330, 190}));
}

TEST_F(UiInteractionTest, SceneBindingsCallTheNamedOperation) {
  world.load_scene_now("ui_binding");
  auto* counter = world.find_by_name("Counter")->get_component<UiTestCounter>();
  play("0 mouse move 192 108\n1 mouse down left\n2 mouse up left\n", 3);
  EXPECT_EQ(counter->bumps, 1);
  // Capturing starts after the working click, so the message can only come from the second one,
  // whose binding names an operation the counter does not have.
  LogCapture log;
  play("0 mouse move 192 48\n1 mouse down left\n2 mouse up left\n", 3);
  EXPECT_EQ(counter->bumps, 1);
  EXPECT_TRUE(log.contains("Button: cannot call UiTestCounter.Missing on Counter"));
}

}  // namespace
}  // namespace gc
