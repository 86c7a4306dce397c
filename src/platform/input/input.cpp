#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

namespace gc {

Input::Input(World* world, InputOptions options)
    : world_(world),
      options_(std::move(options)),
      held_(static_cast<size_t>(Key::count), 0),
      down_(static_cast<size_t>(Key::count), 0),
      up_(static_cast<size_t>(Key::count), 0),
      recording_(options_.record),
      recorded_(std::make_unique<std::vector<InputEvent>>()) {}

Input::~Input() = default;

void Input::frame_begin() {
  frame_ = world_ ? world_->time().frame_count : frames_begun_;
  ++frames_begun_;
  begin_new_frame();
  if (!options_.headless) poll_sdl();
  apply_script();
  apply_source();
}

void Input::begin_new_frame() {
  std::fill(down_.begin(), down_.end(), 0);
  std::fill(up_.begin(), up_.end(), 0);
  std::fill(std::begin(mouse_down_), std::end(mouse_down_), 0);
  std::fill(std::begin(mouse_up_), std::end(mouse_up_), 0);
  // Fingers lifted last frame are gone; the others stand still until they move.
  std::erase_if(touches_, [](const TouchPoint& t) { return t.phase == TouchPhase::ended; });
  for (TouchPoint& t : touches_) t.phase = TouchPhase::stationary;
}

// ---- axes and keys -----------------------------------------------------------------------

float Input::get_axis_raw(const std::string& axis) const {
  auto side = [&](Key a, Key b) { return get_key(a) || get_key(b) ? 1.0f : 0.0f; };
  if (axis == axes::Horizontal) return side(Key::D, Key::Right) - side(Key::A, Key::Left);
  if (axis == axes::Vertical) return side(Key::W, Key::Up) - side(Key::S, Key::Down);
  if (std::find(warned_axes_.begin(), warned_axes_.end(), axis) == warned_axes_.end()) {
    warned_axes_.push_back(axis);
    log_warning("Input: unknown axis \"" + axis + "\"");
  }
  return 0;
}

bool Input::get_key(Key key) const { return key < Key::count && held_[key_index(key)]; }
bool Input::get_key_down(Key key) const { return key < Key::count && down_[key_index(key)]; }
bool Input::get_key_up(Key key) const { return key < Key::count && up_[key_index(key)]; }

void Input::press_key(Key key) {
  if (key >= Key::count || held_[key_index(key)]) return;
  held_[key_index(key)] = 1;
  down_[key_index(key)] = 1;
}

void Input::release_key(Key key) {
  if (key >= Key::count || !held_[key_index(key)]) return;
  held_[key_index(key)] = 0;
  up_[key_index(key)] = 1;
}

// ---- mouse -------------------------------------------------------------------------------

Vec2 Input::screen_to_world(Vec2 logical) const { return screen_to_world_ ? screen_to_world_(logical) : logical; }

Vec2 Input::mouse_world_position() const { return screen_to_world(mouse_position_); }

bool Input::get_mouse_button(MouseButton b) const { return b < MouseButton::count && mouse_held_[int(b)]; }
bool Input::get_mouse_button_down(MouseButton b) const { return b < MouseButton::count && mouse_down_[int(b)]; }
bool Input::get_mouse_button_up(MouseButton b) const { return b < MouseButton::count && mouse_up_[int(b)]; }

void Input::move_mouse(Vec2 logical) { mouse_position_ = logical; }

void Input::press_mouse(MouseButton b) {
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
  for (const TouchPoint& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::touch_down(int id, Vec2 logical) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) {  // a missed lift: treat as a move
      touch_move(id, logical);
      return;
    }
  touches_.push_back(TouchPoint{id, logical, logical, TouchPhase::began});
}

void Input::touch_move(int id, Vec2 logical) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) {
      t.position = logical;
      if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
      return;
    }
}

void Input::touch_up(int id) {
  for (TouchPoint& t : touches_)
    if (t.id == id && t.phase != TouchPhase::ended) t.phase = TouchPhase::ended;
}

// ---- quit and script ---------------------------------------------------------------------

void Input::quit() {
  quit_requested_ = true;
  if (world_) world_->request_quit();
}

void Input::set_script(std::shared_ptr<const InputScript> script) {
  script_ = std::move(script);
  script_cursor_ = 0;
}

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

void Input::apply(const InputEvent& e) {
  if (recording_) recorded_->push_back(e);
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
  }
}

// ---- installation ------------------------------------------------------------------------

Input& install_input(World& world, const InputOptions& options) {
  std::shared_ptr<const InputScript> script;
  if (!options.script_path.empty())
    script = std::make_shared<const InputScript>(InputScript::load(options.script_path));
  Input& input = world.add_system<Input>(&world, options);
  input.set_script(std::move(script));
  return input;
}

Input* input() {
  World* w = World::current();
  return w ? w->system<Input>() : nullptr;
}

}  // namespace gc
