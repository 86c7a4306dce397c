/*
 * Holds which control triggers each game action, with one slot for keyboard and mouse and one for
 * the controller. A constant table supplies the ids, labels and defaults; reset copies the
 * defaults into the live table, and rebind changes one slot after asking bound_to who already
 * holds the control. Controls turn into text through name and back through from_name, with "-" for
 * an unbound slot.
 */
#include "platform/input/bindings.hpp"

#include <cctype>

namespace gc {
namespace {

// An empty Control means that side has no default, as with the backpack actions on the keyboard.
struct ActionInfo {
  const char* id;
  const char* label;
  Control keyboard;
  Control pad;
};

// Rows are looked up by the numeric value of Action, so their order must follow that enum; a row
// out of place would give one action another's label and defaults.
const std::array<ActionInfo, kActionCount>& actions() {
  static const std::array<ActionInfo, kActionCount> table{{
      {"move_up", "move up", Control::of(Key::W), Control::of(PadButton::DpadUp)},
      {"move_down", "move down", Control::of(Key::S), Control::of(PadButton::DpadDown)},
      {"move_left", "move left", Control::of(Key::A), Control::of(PadButton::DpadLeft)},
      {"move_right", "move right", Control::of(Key::D), Control::of(PadButton::DpadRight)},
      {"shoot", "shoot", Control::of(MouseButton::left), Control::of(PadButton::RightTrigger)},
      {"reload", "reload", Control::of(Key::R), Control::of(PadButton::X)},
      {"drop", "drop the weapon", Control::of(Key::F), Control::of(PadButton::B)},
      {"pick_up", "pick up / use", Control::of(Key::E), Control::of(PadButton::Y)},
      {"dash", "dash", Control::of(Key::Space), Control::of(PadButton::A)},
      {"pause", "pause", Control::of(Key::Escape), Control::of(PadButton::Start)},
      {"next_item", "backpack: next", Control{}, Control::of(PadButton::RightShoulder)},
      {"use_item", "backpack: use", Control{}, Control::of(PadButton::LeftShoulder)},
      {"drop_item", "backpack: drop", Control{}, Control::of(PadButton::LeftTrigger)},
  }};
  return table;
}

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const char* action_id(Action action) {
  return action < Action::count ? actions()[static_cast<size_t>(action)].id : "?";
}

const char* action_label(Action action) {
  return action < Action::count ? actions()[static_cast<size_t>(action)].label : "?";
}

std::string Control::name() const {
  switch (kind) {
    case Kind::none:
      return "-";
    case Kind::key:
      return key_name(static_cast<Key>(code));
    case Kind::mouse:
      return std::string("Mouse ") + mouse_button_name(static_cast<MouseButton>(code));
    case Kind::pad:
      return pad_button_name(static_cast<PadButton>(code));
  }
  return "-";
}

// Returns false for an unknown name and writes out only on success, so the caller's old value
// survives a failure. With pad_side set, only controller button names are tried.
bool Control::from_name(const std::string& name, bool pad_side, Control& out) {
  if (name == "-") {
    out = {};
    return true;
  }
  if (pad_side) {
    PadButton p;
    if (!pad_button_from_name(name, p)) return false;
    out = of(p);
    return true;
  }
  const std::string l = lower(name);
  // The prefix matches in any letter case; its six characters are then cut from the original name,
  // so the button part keeps its case.
  if (l.rfind("mouse ", 0) == 0) {
    MouseButton b;
    if (!mouse_button_from_name(name.substr(6), b)) return false;
    out = of(b);
    return true;
  }
  Key k;
  if (!key_from_name(name, k)) return false;
  out = of(k);
  return true;
}

Control Bindings::default_for(Action action, Side side) {
  if (action >= Action::count) return {};
  const ActionInfo& info = actions()[static_cast<size_t>(action)];
  return side == Side::pad ? info.pad : info.keyboard;
}

void Bindings::reset() {
  for (size_t a = 0; a < kActionCount; ++a)
    for (Side s : {Side::keyboard, Side::pad}) table_[index(Action(a), s)] = default_for(Action(a), s);
}

void Bindings::clear() { table_.fill(Control{}); }

// Searches only the side the control belongs to. An empty control yields Action::count at once, as
// it would otherwise match the first unbound slot.
Action Bindings::bound_to(Control control) const {
  if (control.kind == Control::Kind::none) return Action::count;
  const Side side = control.pad_side() ? Side::pad : Side::keyboard;
  for (size_t a = 0; a < kActionCount; ++a)
    if (table_[index(Action(a), side)] == control) return Action(a);
  return Action::count;
}

// Returns an empty string on success, or else a message for the player, leaving the table
// unchanged. A control held by another action is refused, not taken over: with the defaults,
// giving R to dash names "reload" as the holder.
std::string Bindings::rebind(Action action, Side side, Control control) {
  if (action >= Action::count) return "no such action";
  if (control.kind == Control::Kind::none) return "nothing to bind";
  if (control.pad_side() != (side == Side::pad))
    return side == Side::pad ? "press a controller button" : "press a key or a mouse button";
  if (control == Control::of(Key::F11)) return "F11 is kept for full screen";
  const Action holder = bound_to(control);
  // Binding an action to the control it already has counts as success, not as a conflict with
  // itself.
  if (holder == action) return "";
  if (holder != Action::count) return control.name() + " is already bound to " + action_label(holder);
  table_[index(action, side)] = control;
  return "";
}

}  // namespace gc
