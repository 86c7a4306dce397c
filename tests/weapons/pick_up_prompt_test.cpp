// The pick-up prompts name the control that takes: E's key cap while that is E, otherwise the
// cap hidden and the control in front of the label, for the controller in use and for a
// rebound key; naming it again never stacks the prefix. In touch play the cap shows the tap mark
// of the on-screen TAKE button instead of the E key.
#include "weapons/pick_up_prompt.hpp"

#include <gtest/gtest.h>

#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

namespace {

TEST(PickUpPromptTest, ThePromptNamesTheControlThatTakes) {
  gc::World world;
  gc::Input& in = gc::install_input(world, {.script_path = "", .touch = false, .headless = true});
  gc::GameObject* prompt = world.create_object("prompt");
  auto* cap = prompt->add_component<gc::SpriteRenderer>();
  cap->sprite.name = "ui/weapon/prompt";
  auto* label = world.create_object("Label", prompt)->add_component<gc::Text>();
  label->text = "Gramophone";
  struct Step {
    const char* what;
    const char* events;  // applied in the next frame
    gc::Control pick_up;
    bool cap_shown;
    const char* label;
  };
  const Step steps[] = {
      {"the keyboard, E", "", gc::Control::of(gc::Key::E), true, "Gramophone"},
      {"a controller in use", "pad connect\npad axis LeftX 1", gc::Control::of(gc::Key::E), false, "[Y] Gramophone"},
      {"and again: no second prefix", "", gc::Control::of(gc::Key::E), false, "[Y] Gramophone"},
      {"back on the keyboard, E rebound to Q", "key down W", gc::Control::of(gc::Key::Q), false, "[Q] Gramophone"},
      {"E again", "key up W", gc::Control::of(gc::Key::E), true, "Gramophone"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    std::string script;
    for (std::string line, rest = s.events; !rest.empty();) {
      line = rest.substr(0, rest.find('\n'));
      rest = rest.find('\n') == std::string::npos ? "" : rest.substr(rest.find('\n') + 1);
      script += std::to_string(world.time().frame_count) + " " + line + "\n";
    }
    in.set_script(std::make_shared<const gc::InputScript>(gc::InputScript::parse(script, "prompt")));
    world.run_frames(1);
    in.bindings().reset();
    if (s.pick_up != gc::Control::of(gc::Key::E)) {
      in.bindings().rebind(gc::Action::PickUp, gc::Bindings::Side::keyboard, s.pick_up);
    }
    pick_up::name_the_control(prompt);
    EXPECT_EQ(cap->enabled(), s.cap_shown);
    EXPECT_EQ(label->text, s.label);
  }
}

// A stand's prompt (the cap alone) and a floor pick-up's (cap and label) in keyboard and in
// touch play: the player on a phone has no E key to press, so the cap shows its second frame,
// the tap mark of TAKE, and the label stays as it is.
TEST(PickUpPromptTest, InTouchPlayTheCapShowsTheTapNotTheKey) {
  struct Case {
    bool touch;
    int cap_frame;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.touch ? "touch" : "keyboard");
    gc::World world;
    gc::install_input(world, {.script_path = "", .touch = c.touch, .headless = true});
    world.run_frames(1);

    gc::GameObject* stand = world.create_object("StandPrompt");
    auto* stand_cap = stand->add_component<gc::SpriteRenderer>();
    stand_cap->sprite.name = "ui/weapon/prompt";
    pick_up::name_the_control(stand);
    EXPECT_TRUE(stand_cap->enabled());
    EXPECT_EQ(stand_cap->sprite.frame, c.cap_frame);

    gc::GameObject* floor = world.create_object("FloorPrompt");
    auto* floor_cap = floor->add_component<gc::SpriteRenderer>();
    floor_cap->sprite.name = "ui/weapon/prompt";
    gc::GameObject* text = world.create_object("Label", floor);
    auto* label = text->add_component<gc::Text>();
    bool can_pick_up = false;
    pick_up::ready(can_pick_up, floor, text, "Pistol");
    EXPECT_TRUE(floor_cap->enabled());
    EXPECT_EQ(floor_cap->sprite.frame, c.cap_frame);
    EXPECT_EQ(label->text, "Pistol");
  }
}

}  // namespace
