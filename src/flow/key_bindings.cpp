/*
 * Builds a list of control bindings and lets the player replace them one at a time. A click starts
 * a capture on the input service and records which action and side it is for; on_frame then polls
 * until a control arrives, the player cancels or the capture ends elsewhere. waitingFor_ holds
 * that state, with Action::count meaning idle. Row a stands for action a, so rows_ must stay in
 * action order.
 */
#include "flow/key_bindings.hpp"

#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"

GC_REGISTER_COMPONENT(key_bindings);

void key_bindings::reflect(gc::Fields<key_bindings>& f) {
  GC_FIELD(f, page);
  GC_FIELD(f, rows);
  GC_FIELD(f, row);
  GC_FIELD(f, message);
  GC_FIELD(f, rowHeight, {1, 64});
  GC_METHOD(f, OpenKeys);
  GC_METHOD(f, CloseKeys);
  GC_METHOD(f, ResetDefaults);
}

void key_bindings::on_start() {
  build_rows();
  show_bindings();
}

void key_bindings::build_rows() {
  // Runs on start and again on each opening; rows that already exist make it return, so none is
  // made twice.
  if (!rows || !row || !rows_.empty()) return;
  for (size_t a = 0; a < gc::kActionCount; ++a) {
    const gc::Action action = static_cast<gc::Action>(a);
    gc::GameObject* made = world().instantiate(row, {}, {}, rows.get());
    if (!made) return;
    // Rows stack downwards: at the default height of 11, action 0 sits at 0, action 1 at -11 and
    // action 2 at -22.
    made->transform().set_local_position({0, -rowHeight * static_cast<float>(a), 0});
    if (gc::GameObject* label = made->find_child("Action"))
      if (auto* t = label->get_component<gc::Text>()) t->text = gc::action_label(action);
    Row r;
    for (gc::Bindings::Side side : {gc::Bindings::Side::keyboard, gc::Bindings::Side::pad}) {
      gc::GameObject* cell = made->find_child(side == gc::Bindings::Side::pad ? "Pad" : "Key");
      if (!cell) continue;
      // The listener captures action and side by value, since both loop variables are gone by the
      // time of a click.
      if (auto* button = cell->get_component<gc::Button>())
        button->add_listener([this, action, side] { StartRebind(action, side); });
      gc::GameObject* text = cell->find_child("Label");
      (side == gc::Bindings::Side::pad ? r.padLabel : r.keyLabel) = text ? text->get_component<gc::Text>() : nullptr;
    }
    rows_.push_back(r);
  }
}

void key_bindings::show_bindings() {
  gc::Input* in = gc::input();
  if (!in) return;
  for (size_t a = 0; a < rows_.size() && a < gc::kActionCount; ++a) {
    const gc::Action action = static_cast<gc::Action>(a);
    for (gc::Bindings::Side side : {gc::Bindings::Side::keyboard, gc::Bindings::Side::pad}) {
      const gc::Ref<gc::Text>& label = side == gc::Bindings::Side::pad ? rows_[a].padLabel : rows_[a].keyLabel;
      if (!label) continue;
      const bool asked = waitingFor_ == action && waitingSide_ == side;
      label->text = asked ? "..." : in->bindings().get(action, side).name();
    }
  }
}

void key_bindings::say(const std::string& line) {
  if (message) message->text = line;
}

void key_bindings::StartRebind(gc::Action action, gc::Bindings::Side side) {
  gc::Input* in = gc::input();
  if (!in || action >= gc::Action::count) return;
  // A second rebind started while one waits moves the target; the redraw below turns the first
  // cell from "..." back to its control's name.
  waitingFor_ = action;
  waitingSide_ = side;
  in->begin_capture(side == gc::Bindings::Side::pad);
  say(side == gc::Bindings::Side::pad
          ? std::string("press a controller button for ") + gc::action_label(action) + " (Back: cancel)"
          : std::string("press a key for ") + gc::action_label(action) + " (Backspace: cancel)");
  show_bindings();
}

void key_bindings::on_frame() {
  gc::Input* in = gc::input();
  if (!in || !waiting()) return;
  gc::Control caught;
  if (!in->take_captured(caught)) {
    if (!in->capturing()) {  // someone else ended it
      waitingFor_ = gc::Action::count;
      show_bindings();
    }
    return;
  }
  const gc::Action action = waitingFor_;
  // Cleared before the redraws below, or the cell would keep showing "..." after the rebind is
  // over.
  waitingFor_ = gc::Action::count;
  if (caught == gc::Control::of(gc::Key::Backspace) || caught == gc::Control::of(gc::PadButton::Back)) {
    say("");
    show_bindings();
    return;
  }
  std::string refused = in->bindings().rebind(action, waitingSide_, caught);
  // An empty string means the binding was accepted, and only then is it stored. A refusal goes to
  // the message line instead.
  if (refused.empty()) {
    gc::save_binding(gc::settings(), in->bindings(), action, waitingSide_);
    say(std::string(gc::action_label(action)) + ": " + caught.name());
  } else {
    say(refused);
  }
  show_bindings();
}

void key_bindings::OpenKeys() {
  build_rows();
  say("click a key or button to change it");
  show_bindings();
  if (page) page->set_active(true);
}

// Leaving the page while it waits must not leave the next key press swallowed.
void key_bindings::CloseKeys() {
  if (waiting())
    if (gc::Input* in = gc::input()) in->cancel_capture();
  waitingFor_ = gc::Action::count;
  if (page) page->set_active(false);
}

void key_bindings::ResetDefaults() {
  gc::Input* in = gc::input();
  if (!in) return;
  // Once waitingFor_ is cleared, on_frame no longer collects a capture, so one left running would
  // stay unclaimed.
  if (waiting()) in->cancel_capture();
  waitingFor_ = gc::Action::count;
  in->bindings().reset();
  gc::save_bindings(gc::settings(), in->bindings());
  say("every binding is back to its default");
  show_bindings();
}
