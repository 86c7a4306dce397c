// The pause menu as shipped (templates/ui/pause_menu): its controls open and close the
// control help that fits the controls in use and the settings panel (also while the game
// is paused), resume the game and quit it.
#include "flow/ControlsUI.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/PauseButton.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {

// A pause menu in a world of its own, already paused when the constructor returns, so a test can
// click straight away. Paths given to click and shown are relative to PausePanel.
struct PauseMenu {
  explicit PauseMenu(bool touch) {
    world.assets().set_roots({gc::AssetStore::default_root()});
    gc::install_input(world, {.script_path = "", .touch = touch, .headless = true});
    root = world.instantiate("ui/pause_menu", {});
    controls = root->get_component_in_children<ControlsUI>(true);
    pause = root->get_component<PauseButton>();
    // One frame first, so the start hooks have run before the pause is asked for.
    world.step_frame();
    pause->pauseGame();  // the menu's controls are reached through the pause panel
    world.step_frame();
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the steps after it still
  // run.
  void click(const std::string& path) {
    gc::GameObject* o = root->find_child("PausePanel/" + path);
    ASSERT_TRUE(o) << path;
    // The button is clicked directly, not through a pointer, so this check is what ties the click
    // to something a player could reach.
    ASSERT_TRUE(o->active_in_hierarchy()) << path << " is not on screen";
    o->get_component<gc::Button>()->click();
    world.step_frame();  // the settings panel's animator moves after the frame hooks
  }
  // A path that is not found also counts as not shown. Each of the three panels is expected open
  // in some case below, which proves its path.
  bool shown(const std::string& path) const {
    gc::GameObject* o = root->find_child("PausePanel/" + path);
    return o && o->active_in_hierarchy();
  }

  // The world owns the objects; the pointers under it are borrowed and last only as long as it
  // does.
  gc::World world;
  gc::GameObject* root = nullptr;
  ControlsUI* controls = nullptr;
  PauseButton* pause = nullptr;
};

TEST(ControlsUITest, MenuControlsOpenAndCloseTheirPanels) {
  struct Step {
    const char* click;
    // All three are compared after each click, so a panel opening beside the expected one fails
    // too.
    bool keyboard_help, touch_help, settings;  // shown after the click
  };
  struct Case {
    const char* what;
    bool touch;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"keyboard and mouse: its own help",
       false,
       {{"Box/Face/Controls", true, false, false}, {"ControlsKeyboard/Face/Back", false, false, false}}},
      {"touch: the touch help",
       true,
       {{"Box/Face/Controls", false, true, false}, {"ControlsTouch/Face/Back", false, false, false}}},
      {"settings open and close while paused",
       false,
       {{"Box/Face/Settings", false, false, true}, {"Settings/Panel/Face/Back", false, false, false}}},
      {"settings, then the help, then back twice",
       true,
       {{"Box/Face/Settings", false, false, true},
        {"Settings/Panel/Face/Back", false, false, false},
        {"Box/Face/Controls", false, true, false},
        {"ControlsTouch/Face/Back", false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PauseMenu menu(c.touch);
    // Checked here because a constructor cannot hold a fatal assertion.
    ASSERT_TRUE(menu.controls && menu.pause);
    EXPECT_EQ(menu.controls->PC, !c.touch);
    // Game time stands still for all the steps, so the settings panel has to open and close
    // without it.
    EXPECT_EQ(menu.world.time().time_scale, 0.0f);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.click);
      menu.click(s.click);
      EXPECT_EQ(menu.shown("ControlsKeyboard"), s.keyboard_help);
      EXPECT_EQ(menu.shown("ControlsTouch"), s.touch_help);
      EXPECT_EQ(menu.shown("Settings/Panel"), s.settings);
    }
  }
}

TEST(ControlsUITest, ResumeAndQuitControls) {
  PauseMenu menu(false);
  EXPECT_TRUE(menu.root->find_child("PausePanel")->active_self());
  menu.click("Box/Face/Resume");
  EXPECT_FALSE(menu.pause->isPaused);
  EXPECT_FALSE(menu.root->find_child("PausePanel")->active_self());
  EXPECT_EQ(menu.world.time().time_scale, 1.0f);
  // Resume has hidden the panel Quit sits on, so the menu is paused again; otherwise click would
  // stop at its on-screen check.
  menu.pause->pauseGame();
  EXPECT_FALSE(menu.world.quit_requested());
  menu.click("Box/Face/Quit");
  EXPECT_TRUE(menu.world.quit_requested());
}

// The keyboard help lists the bindings in force, and the controller's while one is in use;
// the settings panel's KEY BINDINGS opens the page with a row per action.
TEST(ControlsUITest, TheHelpShowsTheBindingsInForceAndTheDeviceInUse) {
  PauseMenu menu(false);
  gc::Input* in = gc::input();
  // Done before the help is opened, so its text must follow the changed binding.
  ASSERT_EQ(in->bindings().rebind(gc::Action::Dash, gc::Bindings::Side::keyboard, gc::Control::of(gc::Key::Q)), "");
  auto label = [&](const std::string& path) {
    return menu.root->find_child("PausePanel/ControlsKeyboard/Face/" + path)->get_component<gc::Text>()->text;
  };
  menu.click("Box/Face/Controls");
  // The newlines on both sides demand a line holding Q alone; a Q inside another word does not
  // count.
  EXPECT_NE(label("Keys").find("\nQ\n"), std::string::npos) << label("Keys");
  EXPECT_EQ(label("Keys").find("Space"), std::string::npos);
  EXPECT_EQ(label("Subtitle"), "keyboard and mouse");
  menu.click("ControlsKeyboard/Face/Back");
  // The count names the next frame to run, so both script events fall in the step below.
  const std::string f = std::to_string(menu.world.time().frame_count);
  in->set_script(std::make_shared<const gc::InputScript>(
      gc::InputScript::parse(f + " pad connect Test pad\n" + f + " pad axis LeftX 0.9\n", "pad")));
  menu.world.step_frame();
  menu.click("Box/Face/Controls");
  EXPECT_EQ(label("Subtitle"), "controller: Test pad");
  EXPECT_EQ(label("Keys").rfind("L stick", 0), 0u) << label("Keys");
  // The backpack's controls stand on one line of each column, the same line.
  auto line_of = [](const std::string& text, const std::string& line) {
    // Padding the text lets its first and last lines match too. The added newline shifts the match
    // by one, so `at` is where the line starts in the unpadded text, and the newlines before it
    // give a line number from 0: for "A\nB" and "B", `at` is 2 and the result 1.
    const size_t at = ("\n" + text + "\n").find("\n" + line + "\n");
    return at == std::string::npos ? -1 : static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  };
  const int backpack_line = line_of(label("Keys"), "RB, LB, LT");
  // Needed before the comparison: two missing lines would both give -1 and pass as equal.
  EXPECT_GE(backpack_line, 0) << label("Keys");
  EXPECT_EQ(line_of(label("Actions"), "backpack: next/use/drop"), backpack_line) << label("Actions");
  menu.click("ControlsKeyboard/Face/Back");
  menu.click("Box/Face/Settings");
  menu.click("Settings/Panel/Face/Keys");
  ASSERT_TRUE(menu.shown("Settings/KeysPage"));
  gc::GameObject* rows = menu.root->find_child("PausePanel/Settings/KeysPage/Face/Rows");
  // Fatal, since the lines below index into the rows.
  ASSERT_EQ(rows->children().size(), gc::kActionCount);
  // Row 8, counted from 0, is Dash's: its key shows the Q bound above, while its pad side was left
  // alone by that rebind.
  EXPECT_EQ(rows->children()[8]->find_child("Key/Label")->get_component<gc::Text>()->text, "Q");
  EXPECT_EQ(rows->children()[8]->find_child("Pad/Label")->get_component<gc::Text>()->text, "A");
}

}  // namespace
