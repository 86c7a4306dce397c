/*
 * Gathers input from the window, a replay script and a live source into one state for the current
 * frame, which the get_ queries read. frame_begin() clears last frame's edges, then feeds in new
 * events; those of script and source go through apply(), which can record them and passes them to
 * the press, release and move functions. Held state lasts across frames while down and up flags
 * last one, so frame_begin() must run once per frame before anything is read. Action queries look
 * up the bound controls and ask the same state. A pending capture can take a press before it gets
 * there.
 */
#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input_script.hpp"

namespace gc {

// recording_ is read from options_, not from the parameter, which has been moved from by then;
// this relies on options_ being declared before recording_ in the class.
Input::Input(World* world, InputOptions options)
    : world_(world),
      options_(std::move(options)),
      held_(static_cast<size_t>(Key::count), 0),
      down_(static_cast<size_t>(Key::count), 0),
      up_(static_cast<size_t>(Key::count), 0),
      recording_(options_.record),
      recorded_(std::make_unique<std::vector<InputEvent>>()),
      bindings_(std::make_unique<Bindings>()),
      captured_(std::make_unique<Control>()) {}

// Defined here because the unique_ptr members need the full types of Bindings, Control and
// InputEvent to delete them, and the header only declares those.
Input::~Input() { close_controllers(); }

// The order matters: frame_ is set first because script and source events are matched or stamped
// with it, and the old edges are cleared before new events set theirs. The script runs before the
// live source, so on a conflict within one frame the source has the last word.
void Input::frame_begin() {
  // Without a world the counter is read before it is incremented, so the first frame is 0.
  frame_ = world_ ? world_->time().frame_count : frames_begun_;
  ++frames_begun_;
  begin_new_frame();
  if (!options_.headless) poll_sdl();
  apply_script();
  apply_source();
}

// Clears what holds for one frame only. The held arrays are left alone, since a key stays held
// until its release arrives.
void Input::begin_new_frame() {
  std::fill(down_.begin(), down_.end(), 0);
  std::fill(up_.begin(), up_.end(), 0);
  std::fill(std::begin(mouse_down_), std::end(mouse_down_), 0);
  std::fill(std::begin(mouse_up_), std::end(mouse_up_), 0);
  std::fill(std::begin(pad_down_), std::end(pad_down_), 0);
  std::fill(std::begin(pad_up_), std::end(pad_up_), 0);
  pad_lost_ = false;
  focus_lost_ = false;
  // Fingers lifted last frame are gone; the others stand still until they move.
  std::erase_if(touches_, [](const TouchPoint& t) { return t.phase == TouchPhase::ended; });
  for (TouchPoint& t : touches_) t.phase = TouchPhase::stationary;
}

// ---- axes and keys -----------------------------------------------------------------------

float Input::get_axis_raw(const std::string& axis) const {
  // An arrow key moves unless the player gave it to another action.
  auto arrow = [&](Key k) { return get_key(k) && bindings_->bound_to(Control::of(k)) == Action::count; };
  // Binding and arrow are joined with "or", so holding D and Right together gives 1, not 2. With
  // Left bound to Dash, arrow() is false and Left does not move; with Left bound to MoveLeft,
  // get_action() already covers it.
  auto side = [&](Action a, Key k) { return get_action(a) || arrow(k) ? 1.0f : 0.0f; };
  // Keys and stick add up before the clamp: right key 1 with stick 0.5 gives 1.5, cut to 1, while
  // right key 1 with stick -0.4 gives 0.6.
  auto sum = [](float keys, float stick) { return std::clamp(keys + stick, -1.0f, 1.0f); };
  if (axis == axes::Horizontal)
    return sum(side(Action::MoveRight, Key::Right) - side(Action::MoveLeft, Key::Left), left_stick().x);
  if (axis == axes::Vertical)
    return sum(side(Action::MoveUp, Key::Up) - side(Action::MoveDown, Key::Down), left_stick().y);
  // Axes may be read every frame, so names already reported are remembered to keep one mistake
  // from flooding the log. The list is mutable because this method is const.
  if (std::find(warned_axes_.begin(), warned_axes_.end(), axis) == warned_axes_.end()) {
    warned_axes_.push_back(axis);
    log_warning("Input: unknown axis \"" + axis + "\"");
  }
  return 0;
}

// The range test comes first so that Key::count or a larger code reads as not held instead of
// indexing past the vector.
bool Input::get_key(Key key) const { return key < Key::count && held_[key_index(key)]; }
bool Input::get_key_down(Key key) const { return key < Key::count && down_[key_index(key)]; }
bool Input::get_key_up(Key key) const { return key < Key::count && up_[key_index(key)]; }

// The capture is offered the key before the held test, so a key that is already down can still
// answer a rebind. A captured press sets neither held_ nor down_.
void Input::press_key(Key key) {
  device_ = Device::keyboard;
  // F11 is full screen and never bound: a rebind waiting for a key lets it through.
  if (key < Key::count && key != Key::F11 && capture(Control::of(key))) return;
  // A repeated press of a held key stops here, so holding a key gives one down edge, not a stream
  // of them.
  if (key >= Key::count || held_[key_index(key)]) return;
  held_[key_index(key)] = 1;
  down_[key_index(key)] = 1;
}

// A release without a recorded press gives no up edge, which also covers the release that follows
// a captured press. A press and release within one frame leave both down_ and up_ set and held_
// clear, so a quick tap is still seen by get_key_down().
void Input::release_key(Key key) {
  if (key >= Key::count || !held_[key_index(key)]) return;
  held_[key_index(key)] = 0;
  up_[key_index(key)] = 1;
}

// ---- mouse -------------------------------------------------------------------------------

Vec2 Input::screen_to_world(Vec2 logical) const { return screen_to_world_ ? screen_to_world_(logical) : logical; }

// Mapped at each call rather than stored, so the result follows a change in the mapping even while
// the mouse stands still.
Vec2 Input::mouse_world_position() const { return screen_to_world(mouse_position_); }

bool Input::get_mouse_button(MouseButton b) const { return b < MouseButton::count && mouse_held_[int(b)]; }
bool Input::get_mouse_button_down(MouseButton b) const { return b < MouseButton::count && mouse_down_[int(b)]; }
bool Input::get_mouse_button_up(MouseButton b) const { return b < MouseButton::count && mouse_up_[int(b)]; }

void Input::move_mouse(Vec2 logical) {
  // Only a real move takes the aim back from the stick (a click repeats the position).
  if (logical != mouse_position_) {
    pad_aiming_ = false;
    // In touch mode pointer activity does not switch the device in use to the keyboard;
    // press_mouse() keeps the same rule.
    if (!options_.touch) device_ = Device::keyboard;
  }
  mouse_position_ = logical;
}

void Input::press_mouse(MouseButton b) {
  if (!options_.touch) device_ = Device::keyboard;
  if (b < MouseButton::count && capture(Control::of(b))) return;
  if (b >= MouseButton::count || mouse_held_[int(b)]) return;
  mouse_held_[int(b)] = 1;
  mouse_down_[int(b)] = 1;
}

void Input::release_mouse(MouseButton b) {
  if (b >= MouseButton::count || !mouse_held_[int(b)]) return;
  mouse_held_[int(b)] = 0;
  mouse_up_[int(b)] = 1;
}

// ---- touch -------------------------------------------------------------------------------

const TouchPoint* Input::find_touch(int id) const {
  // The pointer leads into touches_, so it must not be kept past the next touch_down() or the
  // start of the next frame.
  for (const TouchPoint& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

// An entry already marked ended does not match, so a finger that lifts and lands again with the
// same id in one frame gets a second entry after the ended one.
void Input::touch_down(int id, Vec2 logical) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) {  // a missed lift: treat as a move
      touch_move(id, logical);
      return;
    }
  touches_.push_back(TouchPoint{id, logical, logical, TouchPhase::began});
  device_ = Device::touch;
}

void Input::touch_move(int id, Vec2 logical) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) {
      t.position = logical;
      // A finger that lands and moves in the same frame stays began, otherwise readers would miss
      // that it is new. Its position is already the moved one, while start_position keeps the
      // landing point.
      if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
      return;
    }
}

// The entry stays in the list as ended so this frame's readers can see the lift; begin_new_frame()
// removes it.
void Input::touch_up(int id) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) t.phase = TouchPhase::ended;
}

// ---- quit and script ---------------------------------------------------------------------

void Input::quit() {
  quit_requested_ = true;
  if (world_) world_->request_quit();
}

// The cursor goes back to the start because it indexes the old script's events. A null script
// turns replay off.
void Input::set_script(std::shared_ptr<const InputScript> script) {
  script_ = std::move(script);
  script_cursor_ = 0;
}

// Relies on the events being in ascending frame order, as the cursor only moves forward and stops
// at the first later event. With events at frames 3, 3 and 7, a call in frame 5 skips two, applies
// none and leaves the cursor on the third.
void Input::apply_script() {
  if (!script_) return;
  const auto& events = script_->events();
  // Events stamped with a frame already past (a script set late) are skipped, not replayed.
  while (script_cursor_ < events.size() && events[script_cursor_].frame < frame_) ++script_cursor_;
  for (; script_cursor_ < events.size() && events[script_cursor_].frame == frame_; ++script_cursor_)
    apply(events[script_cursor_]);
}

void Input::apply_source() {
  if (!source_) return;
  std::vector<InputEvent> events;
  source_(frame_, events);
  for (InputEvent& e : events) {
    e.frame = frame_;  // a source speaks for this frame only
    apply(e);
  }
}

const std::vector<InputEvent>& Input::recorded() const { return *recorded_; }

// Stores changes only. Starting from 1/60, the lengths 1/60, 0.02, 0.02, 1/60 keep two events:
// 0.02 at the second frame and 1/60 at the fourth.
void Input::record_frame_time(uint64_t frame, float seconds) {
  if (!recording_ || seconds == last_recorded_frame_time_) return;
  last_recorded_frame_time_ = seconds;
  InputEvent e;
  e.frame = frame;
  e.kind = InputEvent::Kind::frame_time;
  e.seconds = seconds;
  recorded_->push_back(e);
}

// The event is recorded before it is acted on, so even one that changes nothing, such as a press
// of a held key, is kept.
void Input::apply(const InputEvent& e) {
  if (recording_) {
    std::vector<InputEvent>& kept = *recorded_;
    // Only moves directly after one another are merged. Move, press, move in one frame keeps all
    // three, so on replay the press still happens at the position it had.
    if (e.kind == InputEvent::Kind::mouse_move && !kept.empty() && kept.back().frame == e.frame &&
        kept.back().kind == InputEvent::Kind::mouse_move)
      kept.back() = e;
    else
      kept.push_back(e);
    // Keeps record_frame_time() from storing the same length again when it came from the script.
    if (e.kind == InputEvent::Kind::frame_time) last_recorded_frame_time_ = e.seconds;
  }
  switch (e.kind) {
    case InputEvent::Kind::key_down:
      press_key(e.key);
      break;
    case InputEvent::Kind::key_up:
      release_key(e.key);
      break;
    case InputEvent::Kind::mouse_move:
      move_mouse(e.position);
      break;
    case InputEvent::Kind::mouse_down:
      press_mouse(e.button);
      break;
    case InputEvent::Kind::mouse_up:
      release_mouse(e.button);
      break;
    case InputEvent::Kind::touch_down:
      touch_down(e.touch_id, e.position);
      break;
    case InputEvent::Kind::touch_move:
      touch_move(e.touch_id, e.position);
      break;
    case InputEvent::Kind::touch_up:
      touch_up(e.touch_id);
      break;
    case InputEvent::Kind::pad_connect:
      pad_connect(e.name.empty() ? "Virtual controller" : e.name);
      break;
    case InputEvent::Kind::pad_disconnect:
      pad_disconnect();
      break;
    case InputEvent::Kind::pad_down:
      press_pad(e.pad_button);
      break;
    case InputEvent::Kind::pad_up:
      release_pad(e.pad_button);
      break;
    case InputEvent::Kind::pad_axis:
      move_pad_axis(e.axis, e.value);
      break;
    case InputEvent::Kind::focus_lost:
      set_focus(false);
      break;
    case InputEvent::Kind::focus_gained:
      set_focus(true);
      break;
    case InputEvent::Kind::frame_time:
      break;  // the main loop takes the frame's length from the script itself
  }
}

// ---- actions -----------------------------------------------------------------------------

namespace {
template <class Test>
bool either_side(const Bindings& b, Action a, Test test) {
  return test(b.get(a, Bindings::Side::keyboard)) || test(b.get(a, Bindings::Side::pad));
}
}  // namespace

// The kind picks the state array, because codes overlap between kinds: code 0 is both Key::A and
// MouseButton::left. An unbound side reads false.
bool Input::get_action(Action a) const {
  return either_side(*bindings_, a, [&](const Control& c) {
    switch (c.kind) {
      case Control::Kind::key:
        return get_key(Key(c.code));
      case Control::Kind::mouse:
        return get_mouse_button(MouseButton(c.code));
      case Control::Kind::pad:
        return get_pad_button(PadButton(c.code));
      case Control::Kind::none:
        break;
    }
    return false;
  });
}

// Edges are judged per control, not per action: pressing the pad button while the bound key is
// already held reports down again.
bool Input::get_action_down(Action a) const {
  return either_side(*bindings_, a, [&](const Control& c) {
    switch (c.kind) {
      case Control::Kind::key:
        return get_key_down(Key(c.code));
      case Control::Kind::mouse:
        return get_mouse_button_down(MouseButton(c.code));
      case Control::Kind::pad:
        return get_pad_button_down(PadButton(c.code));
      case Control::Kind::none:
        break;
    }
    return false;
  });
}

// Likewise, this can be true while get_action() still is, when one side is let go and the other
// stays held.
bool Input::get_action_up(Action a) const {
  return either_side(*bindings_, a, [&](const Control& c) {
    switch (c.kind) {
      case Control::Kind::key:
        return get_key_up(Key(c.code));
      case Control::Kind::mouse:
        return get_mouse_button_up(MouseButton(c.code));
      case Control::Kind::pad:
        return get_pad_button_up(PadButton(c.code));
      case Control::Kind::none:
        break;
    }
    return false;
  });
}

// Touch has no bindings of its own, so it gets the keyboard side's name.
std::string Input::prompt_for(Action action) const {
  const bool pad = device_ == Device::pad && pad_connected_;
  return bindings_->get(action, pad ? Bindings::Side::pad : Bindings::Side::keyboard).name();
}

// Until a press arrives, captured_ holds just the side being waited for; kind key stands for mouse
// buttons too, as capture() compares pad_side() alone. A caught control not yet taken is dropped.
void Input::begin_capture(bool pad_side) {
  capturing_ = true;
  captured_ready_ = false;
  *captured_ = Control{};
  captured_->kind = pad_side ? Control::Kind::pad : Control::Kind::key;
}

// While capturing, a press of the side asked for is kept and swallowed; presses of the other
// side go on to the game as usual.
bool Input::capture(const Control& control) {
  if (!capturing_ || control.pad_side() != captured_->pad_side()) return false;
  *captured_ = control;
  capturing_ = false;
  captured_ready_ = true;
  return true;
}

// Clearing the flag makes the control available once; on false, out is left as it was.
bool Input::take_captured(Control& out) {
  if (!captured_ready_) return false;
  captured_ready_ = false;
  out = *captured_;
  return true;
}

// ---- game controller ---------------------------------------------------------------------

bool Input::get_pad_button(PadButton b) const { return b < PadButton::count && pad_held_[size_t(b)]; }
bool Input::get_pad_button_down(PadButton b) const { return b < PadButton::count && pad_down_[size_t(b)]; }
bool Input::get_pad_button_up(PadButton b) const { return b < PadButton::count && pad_up_[size_t(b)]; }

float Input::pad_axis(PadAxis axis) const { return axis < PadAxis::count ? pad_axes_[size_t(axis)] : 0; }

Vec2 Input::left_stick() const { return apply_dead_zone({pad_axis(PadAxis::LeftX), pad_axis(PadAxis::LeftY)}); }
Vec2 Input::right_stick() const { return apply_dead_zone({pad_axis(PadAxis::RightX), pad_axis(PadAxis::RightY)}); }

void Input::pad_connect(const std::string& name) {
  if (pad_connected_ && name == pad_name_) return;
  pad_connected_ = true;
  pad_name_ = name;
  log_info("Input: controller connected: " + name);
}

// Buttons are let go through release_pad() so that bound actions see their up edge. The axes must
// be zeroed as well, since left_stick() does not check the connection and a tilted stick would go
// on moving the player.
void Input::pad_disconnect() {
  if (!pad_connected_) return;
  for (size_t i = 0; i < size_t(PadButton::count); ++i)
    if (pad_held_[i]) release_pad(PadButton(i));
  std::fill(std::begin(pad_axes_), std::end(pad_axes_), 0.0f);
  pad_connected_ = false;
  pad_aiming_ = false;
  pad_lost_ = true;
  if (device_ == Device::pad) device_ = options_.touch ? Device::touch : Device::keyboard;
  log_info("Input: controller disconnected: " + pad_name_);
}

// Presses are ignored until pad_connect() has run, so a script has to connect a controller before
// using its buttons.
void Input::press_pad(PadButton b) {
  if (b >= PadButton::count || !pad_connected_) return;
  device_ = Device::pad;
  if (capture(Control::of(b))) return;
  if (pad_held_[size_t(b)]) return;
  pad_held_[size_t(b)] = 1;
  pad_down_[size_t(b)] = 1;
}

void Input::release_pad(PadButton b) {
  if (b >= PadButton::count || !pad_held_[size_t(b)]) return;
  pad_held_[size_t(b)] = 0;
  pad_up_[size_t(b)] = 1;
}

// A value below kTriggerPressed but not below kTriggerReleased calls neither function, so the
// button keeps its state and a trigger hovering near one threshold does not flicker. Repeated
// presses are dropped by press_pad().
void Input::set_trigger_button(PadButton button, float value) {
  if (value >= kTriggerPressed)
    press_pad(button);
  else if (value < kTriggerReleased)
    release_pad(button);
}

void Input::move_pad_axis(PadAxis axis, float value) {
  if (axis >= PadAxis::count || !pad_connected_) return;
  const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  // Stored before the aim is worked out, because right_stick() reads both axes back from this
  // array.
  pad_axes_[size_t(axis)] = value;
  if (axis == PadAxis::TriggerLeft) set_trigger_button(PadButton::LeftTrigger, value);
  if (axis == PadAxis::TriggerRight) set_trigger_button(PadButton::RightTrigger, value);
  if (axis == PadAxis::RightX || axis == PadAxis::RightY) {
    Vec2 aim = right_stick();
    // A stick back inside its dead zone leaves pad_aim_ untouched, which is how the last aim
    // survives letting go.
    if (aim.x != 0 || aim.y != 0) {
      pad_aiming_ = true;
      pad_aim_ = aim;
    }
  }
  // The dead zone keeps the small drift of a resting stick from switching the device. Triggers
  // switch it through press_pad(), once they count as pressed.
  if (!trigger && apply_dead_zone({value, 0}).x != 0) device_ = Device::pad;
}

// Only the change from focused to unfocused raises the flag, and regaining focus in the same frame
// does not lower it, so a brief loss is still noticed.
void Input::set_focus(bool focused) {
  if (focused_ && !focused) focus_lost_ = true;
  focused_ = focused;
}

// ---- installation ------------------------------------------------------------------------

Input& install_input(World& world, const InputOptions& options) {
  // The script is loaded before the system is added, so a load that throws leaves the world
  // without a half-installed Input.
  std::shared_ptr<const InputScript> script;
  if (!options.script_path.empty())
    script = std::make_shared<const InputScript>(InputScript::load(options.script_path));
  Input& input = world.add_system<Input>(&world, options);
  input.set_script(std::move(script));
  return input;
}

// Looked up through the current world at each call, so callers have to handle null when there is
// no world or it has no Input.
Input* input() {
  World* w = World::current();
  return w ? w->system<Input>() : nullptr;
}

}  // namespace gc
