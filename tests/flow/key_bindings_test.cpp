// The key-bindings page: a rebind waits for the next press, refuses one that another action
// has (the message names it, nothing is stored), takes a free one and stores it, Backspace
// cancels, and "reset to defaults" stores every default again.
#include "flow/key_bindings.hpp"

#include <gtest/gtest.h>

#include "platform/input/input_script.hpp"
#include "platform/store/settings_store.hpp"

namespace {

using Side = gc::Bindings::Side;

// A world with headless input and one key_bindings object, whose message label is created and
// assigned by hand because no scene is loaded to supply it.
struct Page {
  Page() {
    input = &gc::install_input(world, {.script_path = "", .touch = false, .headless = true});
    gc::GameObject* o = world.create_object("Settings");
    page = o->add_component<key_bindings>();
    page->message = world.create_object("Message", o)->add_component<gc::Text>();
    world.run_frames(1);
  }
  // Rebinds `action` with one key press in the next frame.
  void rebind(gc::Action action, Side side, const std::string& press) {
    // The wait has to start before the frame runs, so that the scripted press arrives while the
    // page is listening for it.
    page->StartRebind(action, side);
    // The script lines carry the current frame number, so the press falls in the single frame run
    // below. At frame 1, "key down Q" becomes "1 pad connect" and "1 key down Q"; the pad is
    // connected first so that pad presses have a controller to come from.
    const std::string f = std::to_string(world.time().frame_count);
    input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(f + " pad connect\n" + f + " " + press + "\n", "press")));
    world.run_frames(1);
  }
  gc::SettingsStore& store() { return world.service<gc::SettingsStore>(); }
  gc::World world;
  gc::Input* input = nullptr;
  key_bindings* page = nullptr;
};

TEST(KeyBindingsTest, ARebindIsRefusedOnAConflictAndStoredWhenFree) {
  struct Case {
    const char* what;
    gc::Action action;
    Side side;
    const char* press;
    const char* message;
    const char* stored;  // "" = nothing stored
    // The control in force afterwards on the side under test: the default when the press was
    // refused or cancelled.
    gc::Control bound;
  };
  const Case cases[] = {
      {"E is pick-up's", gc::Action::Dash, Side::keyboard, "key down E", "E is already bound to pick up / use", "",
       gc::Control::of(gc::Key::Space)},
      {"Q is free", gc::Action::Dash, Side::keyboard, "key down Q", "dash: Q", "Q", gc::Control::of(gc::Key::Q)},
      {"the right mouse button", gc::Action::Reload, Side::keyboard, "mouse down right", "reload: Mouse right",
       "Mouse right", gc::Control::of(gc::MouseButton::right)},
      {"Backspace cancels", gc::Action::Dash, Side::keyboard, "key down Backspace", "", "",
       gc::Control::of(gc::Key::Space)},
      {"a controller button taken", gc::Action::Dash, Side::pad, "pad down Y", "Y is already bound to pick up / use",
       "", gc::Control::of(gc::PadButton::A)},
      {"a shoulder button the backpack has", gc::Action::Dash, Side::pad, "pad down LB",
       "LB is already bound to backpack: use", "", gc::Control::of(gc::PadButton::A)},
      {"a free stick press", gc::Action::Dash, Side::pad, "pad down RS", "dash: RS", "RS",
       gc::Control::of(gc::PadButton::RightStick)},
      {"a key for the backpack, which has none", gc::Action::UseItem, Side::keyboard, "key down Q", "backpack: use: Q",
       "Q", gc::Control::of(gc::Key::Q)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new page for each case keeps them independent: Q, given to dash in the second case, must
    // be free again for the backpack in the last.
    Page p;
    p.rebind(c.action, c.side, c.press);
    // The wait is over after one press whatever the outcome, a refusal included.
    EXPECT_FALSE(p.page->waiting());
    EXPECT_EQ(p.page->message->text, c.message);
    EXPECT_EQ(p.input->bindings().get(c.action, c.side), c.bound);
    const std::string key = std::string(c.side == Side::pad ? "bind_pad_" : "bind_key_") + gc::action_id(c.action);
    // The "" fallback makes a missing key compare equal to the table's "nothing stored".
    EXPECT_EQ(p.store().get_string(key, ""), c.stored);
  }
}

TEST(KeyBindingsTest, ResetToDefaultsStoresEveryDefault) {
  Page p;
  // Moves dash off its default first, so the reset has something to undo.
  p.rebind(gc::Action::Dash, Side::keyboard, "key down Q");
  ASSERT_EQ(p.store().get_string("bind_key_dash", ""), "Q");
  p.page->ResetDefaults();
  EXPECT_EQ(p.input->bindings(), gc::Bindings{});
  // The default is written out, not erased: an erased key would read as "" here.
  EXPECT_EQ(p.store().get_string("bind_key_dash", ""), "Space");
  // Loading from the store must give the defaults too, so the stored names have to read back as
  // the same controls.
  EXPECT_EQ(gc::load_bindings(p.store()), gc::Bindings{});
}

}  // namespace
