/*
 * Shows or hides the control help and the settings panel. Opening the keyboard panel first
 * rebuilds its two text columns from the current bindings, while the touch panel is shown as it
 * stands. The text is written only on opening, so a rebind or a change of device appears the next
 * time the help is opened.
 */
#include "flow/ControlsUI.hpp"

#include <algorithm>
#include <iterator>

#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/bindings.hpp"

GC_REGISTER_COMPONENT(ControlsUI);

void ControlsUI::reflect(gc::Fields<ControlsUI>& f) {
  GC_FIELD(f, PC);
  GC_FIELD(f, pcUI);
  GC_FIELD(f, phoneUI);
  GC_METHOD(f, OpenControls);
  GC_METHOD(f, CloseControls);
  GC_METHOD(f, OpenSettings);
  GC_METHOD(f, CloseSettings);
}

void ControlsUI::on_create() {
  // Touch mode can only clear the flag: a PC that is already false stays false, whatever the
  // device.
  if (platform_links::touch_mode()) PC = false;
}

void ControlsUI::OpenControls() { show_controls(true); }
void ControlsUI::CloseControls() { show_controls(false); }
void ControlsUI::OpenSettings() { show_settings(true); }
void ControlsUI::CloseSettings() { show_settings(false); }

void ControlsUI::show_controls(bool on) {
  const gc::Ref<gc::GameObject>& panel = PC ? pcUI : phoneUI;
  if (PC && on) write_bindings(panel.get());
  if (panel) panel->set_active(on);
}

// The keyboard panel lists the bindings in force, or the controller's when one is what the
// player last used: the "Keys" column names them, "Actions" says what they do.
void ControlsUI::write_bindings(gc::GameObject* panel) {
  gc::Input* in = gc::input();
  if (!panel || !in) return;
  // Both must hold: a pad that was used last but has since been unplugged falls back to the
  // keyboard list.
  const bool pad = in->device_in_use() == gc::Device::pad && in->pad_connected();
  const gc::Bindings& b = in->bindings();
  const gc::Bindings::Side side = pad ? gc::Bindings::Side::pad : gc::Bindings::Side::keyboard;
  auto name = [&](gc::Action a) { return b.get(a, side).name(); };
  // "WASD" while the four are single letters, else spelt out one by one.
  std::string move;
  if (pad) {
    move = "L stick";
  } else {
    const std::string keys4[] = {name(gc::Action::MoveUp), name(gc::Action::MoveLeft), name(gc::Action::MoveDown),
                                 name(gc::Action::MoveRight)};
    // One longer name is enough to space out all four: W, A, S, D give "WASD", while Up, A, S, D
    // give "Up A S D".
    const bool letters =
        std::all_of(std::begin(keys4), std::end(keys4), [](const std::string& k) { return k.size() == 1; });
    for (const std::string& k : keys4) move += (move.empty() || letters ? "" : " ") + k;
    move += ", arrows";
  }
  // Only MoveUp is looked at, and it stands for the whole d-pad.
  if (pad && b.get(gc::Action::MoveUp, side) == gc::Control::of(gc::PadButton::DpadUp)) move += ", d-pad";
  // The two columns pair up by line position alone, so both strings need the same number of lines
  // in the same order: eight shared rows, then two more for a pad or three for the keyboard.
  std::string keys = move + "\n" + (pad ? "R stick" : "Mouse") + "\n" + name(gc::Action::Shoot) + "\n" +
                     name(gc::Action::Reload) + "\n" + name(gc::Action::Drop) + "\n" + name(gc::Action::PickUp) + "\n" +
                     name(gc::Action::Dash) + "\n" + name(gc::Action::Pause) + "\n";
  std::string actions =
      "move\naim\nshoot / punch / throw\nreload\ndrop the weapon\ntake what you stand on\ndash\npause / resume\n";
  if (pad) {
    keys += name(gc::Action::NextItem) + ", " + name(gc::Action::UseItem) + ", " + name(gc::Action::DropItem) +
            "\nD-pad, A";
    actions += "backpack: next/use/drop\nmenus: choose, press";
  } else {
    keys += "F11\nBackpack item\nBackpack frame";
    actions += "full screen\nclick: use it\nclick: drop it";
  }
  platform_links::set_label(panel->find_child("Face/Keys"), keys);
  platform_links::set_label(panel->find_child("Face/Actions"), actions);
  platform_links::set_label(panel->find_child("Face/Subtitle"),
                            pad ? "controller: " + in->pad_name() : std::string("keyboard and mouse"));
}

void ControlsUI::show_settings(bool on) {
  if (auto* animator = game_object().get_component<gc::Animator>()) animator->set_bool(anim_params::isOpened, on);
}
