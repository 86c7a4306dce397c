// The bindings' side of the settings store.
#include <array>

#include "platform/core/log.hpp"
#include "platform/input/bindings.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/store/short_quote.hpp"

namespace gc {
namespace {

std::string key_for(Action action, Bindings::Side side) {
  return side == Bindings::Side::pad ? option_keys::bind_pad(action_id(action))
                                     : option_keys::bind_key(action_id(action));
}

}  // namespace

Bindings load_bindings(const SettingsStore& store) {
  // What each slot asks for: its stored control, or its default when none is stored or the
  // stored name is no control of its side.
  std::array<Control, kActionCount * 2> wanted{};
  for (size_t a = 0; a < kActionCount; ++a)
    for (Bindings::Side side : {Bindings::Side::keyboard, Bindings::Side::pad}) {
      const Action action = Action(a);
      const std::string key = key_for(action, side);
      Control c = Bindings::default_for(action, side);
      if (store.has_key(key)) {
        const std::string name = store.get_string(key, c.name());
        Control stored;
        if (Control::from_name(name, side == Bindings::Side::pad, stored))
          c = stored;
        else
          log_warning("settings: \"" + key + "\" holds " + short_quote(name) + ", which is no control for " +
                      action_label(action) + "; using " + c.name());
      }
      wanted[a * 2 + size_t(side)] = c;
    }
  // Put in place over an empty table, so swaps (E to dash, Space to pick up) settle whatever
  // the order; only a real clash is left.
  Bindings settled;
  settled.clear();
  for (size_t a = 0; a < kActionCount; ++a)
    for (Bindings::Side side : {Bindings::Side::keyboard, Bindings::Side::pad}) {
      const Control c = wanted[a * 2 + size_t(side)];
      if (c.kind == Control::Kind::none || settled.rebind(Action(a), side, c).empty()) continue;
      log_warning("settings: the stored key bindings give " + c.name() + " to two actions; using the defaults");
      return Bindings{};
    }
  return settled;
}

void save_binding(SettingsStore& store, const Bindings& bindings, Action action, Bindings::Side side) {
  store.set_string(key_for(action, side), bindings.get(action, side).name());
}

void save_bindings(SettingsStore& store, const Bindings& bindings) {
  for (size_t a = 0; a < kActionCount; ++a)
    for (Bindings::Side side : {Bindings::Side::keyboard, Bindings::Side::pad})
      save_binding(store, bindings, Action(a), side);
}

}  // namespace gc
