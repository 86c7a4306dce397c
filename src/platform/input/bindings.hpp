#pragma once
// What each of the player's actions is bound to: one control on the keyboard-and-mouse side
// (a key or a mouse button) and one on the controller side (a pad button or trigger). The
// movement actions also answer to the arrow keys (unless one is bound to another action) and
// the left stick; aiming is the mouse or the right stick and is not a binding.
//
// A rebind that would give one control to two actions of the same side is refused with a
// message naming the action that has it; F11 (full screen) is never given away.
#include <array>
#include <cstdint>
#include <string>

#include "platform/input/input.hpp"
#include "platform/input/pad.hpp"

namespace gc {

// The backpack's three (NextItem, UseItem, DropItem) act on its chosen slot; the mouse and the
// fingers click the slots instead, so they have no keyboard default.
enum class Action : uint8_t {
  MoveUp,
  MoveDown,
  MoveLeft,
  MoveRight,
  Shoot,
  Reload,
  Drop,
  PickUp,
  Dash,
  Pause,
  NextItem,
  UseItem,
  DropItem,
  count
};
inline constexpr size_t kActionCount = static_cast<size_t>(Action::count);

// "move_up", "shoot", "pick_up" …: the word in the settings keys.
const char* action_id(Action action);
// "move up", "shoot", "pick up" …: what the control help and the settings panel show.
const char* action_label(Action action);

// One control: nothing, a key, a mouse button or a pad button.
struct Control {
  enum class Kind : uint8_t { none, key, mouse, pad };
  Kind kind = Kind::none;
  uint8_t code = 0;

  static Control of(Key k) { return {Kind::key, static_cast<uint8_t>(k)}; }
  static Control of(MouseButton b) { return {Kind::mouse, static_cast<uint8_t>(b)}; }
  static Control of(PadButton b) { return {Kind::pad, static_cast<uint8_t>(b)}; }
  bool pad_side() const { return kind == Kind::pad; }
  bool operator==(const Control&) const = default;

  // "E", "Space", "Mouse left", "RT"; "-" for nothing. from_name reads these back (any case)
  // for one side (a key "A" and the pad's "A" share the name) and is false for anything else.
  std::string name() const;
  static bool from_name(const std::string& name, bool pad_side, Control& out);
};

class Bindings {
 public:
  enum class Side : uint8_t { keyboard, pad };

  Bindings() { reset(); }
  void reset();  // the defaults
  void clear();  // nothing bound
  static Control default_for(Action action, Side side);

  const Control& get(Action action, Side side) const { return table_[index(action, side)]; }
  // Binds `control` (of the side's kind) to `action`. Returns "" when done, else the reason it
  // was refused ("E is already bound to pick up"); a refused rebind changes nothing.
  std::string rebind(Action action, Side side, Control control);
  // The action the control is bound to on its side, or Action::count.
  Action bound_to(Control control) const;

  bool operator==(const Bindings&) const = default;

 private:
  static size_t index(Action a, Side s) { return static_cast<size_t>(a) * 2 + static_cast<size_t>(s); }
  std::array<Control, kActionCount * 2> table_{};
};

}  // namespace gc

namespace gc {

class SettingsStore;

// The bindings kept in the settings store ("bind_key_" / "bind_pad_" + action id, each the
// control's name; player_options.hpp lists the keys). A name that is not a control of its
// side reads as the default with one warning line; bindings that clash (two actions on one
// control, from an edited file) all go back to the defaults, with one warning line.
Bindings load_bindings(const SettingsStore& store);
// Writes one binding, or all of them.
void save_binding(SettingsStore& store, const Bindings& bindings, Action action, Bindings::Side side);
void save_bindings(SettingsStore& store, const Bindings& bindings);

}  // namespace gc
