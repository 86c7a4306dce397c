// Rebinding: a conflict is refused with the name of the action that holds the control and
// changes nothing; an accepted rebind moves the action (the old key no longer does it); the
// press that rebinds is caught and not seen by the game; bindings written to the settings file
// are in force after a restart, and a damaged or clashing file reads as the defaults.
#include "platform/input/bindings.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_folder.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {
namespace {

using Side = Bindings::Side;

TEST(Bindings, ConflictsAreRefusedWithTheHolderNamed) {
  struct Case {
    Action action;
    Side side;
    Control control;
    const char* refusal;  // "" = accepted
  };
  const Case cases[] = {
      {Action::Dash, Side::keyboard, Control::of(Key::E), "E is already bound to pick up / use"},
      {Action::Reload, Side::keyboard, Control::of(MouseButton::left), "Mouse left is already bound to shoot"},
      {Action::Reload, Side::pad, Control::of(PadButton::B), "B is already bound to drop the weapon"},
      {Action::Pause, Side::keyboard, Control::of(Key::F11), "F11 is kept for full screen"},
      {Action::Dash, Side::pad, Control::of(Key::Q), "press a controller button"},
      {Action::Dash, Side::keyboard, Control::of(PadButton::LeftShoulder), "press a key or a mouse button"},
      {Action::Dash, Side::keyboard, Control::of(Key::Space), ""},  // its own control: nothing to do
      {Action::Dash, Side::keyboard, Control::of(Key::Q), ""},
      {Action::Shoot, Side::pad, Control::of(PadButton::RightStick), ""},
      {Action::Reload, Side::pad, Control::of(PadButton::LeftTrigger), "LT is already bound to backpack: drop"},
      {Action::UseItem, Side::keyboard, Control::of(Key::Q), ""},  // the backpack has no key of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(action_label(c.action)) + " <- " + c.control.name());
    Bindings b;
    const Bindings before = b;
    EXPECT_EQ(b.rebind(c.action, c.side, c.control), c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(b, before) << "a refused rebind changes nothing";
    } else {
      EXPECT_EQ(b.get(c.action, c.side), c.control);
      EXPECT_EQ(b.bound_to(c.control), c.action);
    }
  }
}

TEST(Bindings, ARebindMovesTheActionAndTheCatchingPressIsNotSeen) {
  World world;
  Input& in = install_input(world, {.script_path = "", .touch = false, .headless = true});
  in.set_script(std::make_shared<const InputScript>(InputScript::parse(
      "1 key down Escape\n2 key up Escape\n3 key down P\n4 key up P\n5 key down Escape\n", "rebind")));
  world.run_frames(1);
  in.begin_capture(false);
  in.press_key(Key::F11);  // full screen's own key passes by a waiting rebind
  EXPECT_TRUE(in.get_key_down(Key::F11));
  EXPECT_TRUE(in.capturing());
  world.run_frames(1);  // frame 1: Escape goes down and is caught
  EXPECT_FALSE(in.get_key(Key::Escape));
  EXPECT_FALSE(in.get_action_down(Action::Pause)) << "the press that rebinds does not also pause";
  Control caught;
  ASSERT_TRUE(in.take_captured(caught));
  EXPECT_EQ(caught, Control::of(Key::Escape));
  EXPECT_FALSE(in.capturing());
  // The player wanted P for pause after all.
  ASSERT_EQ(in.bindings().rebind(Action::Pause, Side::keyboard, Control::of(Key::P)), "");
  world.run_frames(2);  // frame 3: P
  EXPECT_TRUE(in.get_action_down(Action::Pause));
  world.run_frames(2);  // frame 5: Escape no longer pauses
  EXPECT_TRUE(in.get_key_down(Key::Escape));
  EXPECT_FALSE(in.get_action_down(Action::Pause));
}

TEST(Bindings, ARemappedKeyWorksAfterARestart) {
  test_support::TempFolder folder("bindings_restart");
  {
    SettingsStore store;
    ASSERT_TRUE(store.open_in(folder.path()));
    Bindings b;
    // A swap: pick-up to Space and dash to E, which only settles when both are read back.
    ASSERT_EQ(b.rebind(Action::Dash, Side::keyboard, Control::of(Key::Q)), "");
    ASSERT_EQ(b.rebind(Action::PickUp, Side::keyboard, Control::of(Key::Space)), "");
    ASSERT_EQ(b.rebind(Action::Dash, Side::keyboard, Control::of(Key::E)), "");
    ASSERT_EQ(b.rebind(Action::Reload, Side::pad, Control::of(PadButton::RightStick)), "");
    save_bindings(store, b);
  }
  World world;  // the next start
  SettingsStore& store = install_settings(world, folder.path());
  Input& in = install_input(world, {.script_path = "", .touch = false, .headless = true});
  in.bindings() = load_bindings(store);
  in.set_script(std::make_shared<const InputScript>(
      InputScript::parse("0 pad connect\n1 key down E\n1 pad down RS\n2 key down Space\n", "after")));
  world.run_frames(2);
  EXPECT_TRUE(in.get_action_down(Action::Dash));
  EXPECT_FALSE(in.get_action_down(Action::PickUp));
  EXPECT_TRUE(in.get_action_down(Action::Reload));
  world.run_frames(1);
  EXPECT_TRUE(in.get_action_down(Action::PickUp));
}

TEST(Bindings, ADamagedStoreReadsAsTheDefaultsWithOneWarningEach) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> stored;
    Action action;
    Control expected;
    int warnings;
  };
  const Case cases[] = {
      {"not a control", {{"bind_key_dash", "Spcae"}}, Action::Dash, Control::of(Key::Space), 1},
      {"a pad button on the keyboard side", {{"bind_key_dash", "RB"}}, Action::Dash, Control::of(Key::Space), 1},
      {"two actions on one key", {{"bind_key_dash", "R"}}, Action::Dash, Control::of(Key::Space), 1},
      {"unbound on purpose", {{"bind_key_reload", "-"}}, Action::Reload, Control{}, 0},
      {"a fine one", {{"bind_pad_pause", "back"}}, Action::Pause, Control::of(PadButton::Back), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsStore store;
    for (const auto& [key, value] : c.stored) store.set_string(key, value);
    LogCapture log;
    const Bindings b = load_bindings(store);
    const Side side = c.stored[0].first.rfind("bind_pad", 0) == 0 ? Side::pad : Side::keyboard;
    EXPECT_EQ(b.get(c.action, side), c.expected);
    EXPECT_EQ(log.count("settings: "), c.warnings);
  }
}

}  // namespace
}  // namespace gc
