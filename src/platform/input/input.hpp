#pragma once
// Input: keyboard, mouse, touch and game-controller state of the current frame, and the
// player's actions read through their bindings (bindings.hpp).
//
// The Input system's frame_begin() first drains the SDL event queue (only when a window is
// open), then applies the events of the replay script stamped with this frame's number, so a
// run is reproduced from a seed and a script whether it is headless or in a window.
//
// Positions are in logical pixels of the game's screen: origin at the top-left corner, x to the
// right, y downward. The render side maps window pixels through the letterbox
// (set_window_to_logical) and logical pixels to world units through the main camera
// (set_screen_to_world); until those are set both mappings are the identity.
//
// Per-frame tests follow the usual convention: *_down is true only in the frame the key or
// button went down, *_up only in the frame it went up, the plain test while it is held.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/pad.hpp"

union SDL_Event;

namespace gc {

class World;
class InputScript;
struct InputEvent;
class Bindings;
struct Control;
enum class Action : uint8_t;

enum class Key : uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Escape,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  count
};
// The name used in input scripts ("A", "Space", "Left", "F11", "0"); nullptr-safe lookups.
const char* key_name(Key key);
bool key_from_name(const std::string& name, Key& out);  // case-insensitive

enum class MouseButton : uint8_t { left, right, middle, count };
const char* mouse_button_name(MouseButton button);
bool mouse_button_from_name(const std::string& name, MouseButton& out);

enum class TouchPhase : uint8_t { began, moved, stationary, ended };

struct TouchPoint {
  int id = 0;
  Vec2 position;        // logical pixels
  Vec2 start_position;  // where the finger went down
  TouchPhase phase = TouchPhase::began;
};

struct InputOptions {
  std::string script_path;  // --input FILE ("" = no script)
  bool touch = false;       // --touch: the on-screen controls are used
  bool headless = false;    // --headless: no SDL events are polled
  bool record = false;      // keep every applied event (--record)
  // A file of extra controller mappings (SDL's gamecontrollerdb.txt format), read when it is
  // there; "" = SDL's built-in mappings only.
  std::string pad_mappings = "";
  // --replay: the recording is the only input. The window's keys, mouse and fingers are not
  // applied (a key pressed while watching would change the run); closing it still quits.
  bool replay_only = false;
};

// Which hands the player is using, for the prompts: the last device that did something.
enum class Device : uint8_t { keyboard, pad, touch };

class Input : public System {
 public:
  // world may be null (unit tests); then quit requests are only recorded.
  explicit Input(World* world = nullptr, InputOptions options = {});
  ~Input() override;
  const char* name() const override { return "input"; }

  // Drains SDL events (window mode), then applies this frame's script events.
  void frame_begin() override;

  // ---- axes and keys ---------------------------------------------------------------------
  // axes::Horizontal: the move-left binding (A) or Left -1, move-right (D) or Right +1;
  // axes::Vertical: move-down (S) or Down -1, move-up (W) or Up +1; both sides held = 0. An
  // arrow key bound to another action does not move. The controller adds its movement
  // bindings (the d-pad) and the left stick past its dead zone; the sum is clamped to -1..1.
  // An unknown axis name reads 0 and logs one warning.
  float get_axis_raw(const std::string& axis) const;
  bool get_key(Key key) const;       // held
  bool get_key_down(Key key) const;  // went down this frame
  bool get_key_up(Key key) const;    // went up this frame

  // ---- actions, through the bindings ------------------------------------------------------
  // Held / went down / went up this frame on either side (key or mouse button, pad button).
  bool get_action(Action action) const;
  bool get_action_down(Action action) const;
  bool get_action_up(Action action) const;
  Bindings& bindings() { return *bindings_; }
  const Bindings& bindings() const { return *bindings_; }
  // The control bound to the action on the device in use, as a prompt shows it ("E", "Y").
  std::string prompt_for(Action action) const;

  // Rebinding: while a capture is on, the next key, mouse button or pad button that goes
  // down is kept here instead of reaching the game (so the press that rebinds Escape does
  // not also pause), and the capture ends. F11 is not caught: it stays full screen.
  void begin_capture(bool pad_side);
  void cancel_capture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  // The control caught since begin_capture, once; false while none is.
  bool take_captured(Control& out);

  // ---- game controller -------------------------------------------------------------------
  bool pad_connected() const { return pad_connected_; }
  const std::string& pad_name() const { return pad_name_; }
  bool get_pad_button(PadButton b) const;
  bool get_pad_button_down(PadButton b) const;
  bool get_pad_button_up(PadButton b) const;
  // A press the menus used: it no longer reads as down this frame (A in a menu is no dash).
  void consume_pad_press(PadButton b) {
    if (b < PadButton::count) pad_down_[static_cast<size_t>(b)] = 0;
  }
  float pad_axis(PadAxis axis) const;  // sticks -1..1 with y up; triggers 0..1
  Vec2 left_stick() const;             // past the dead zone, y up
  Vec2 right_stick() const;
  // True in the frame the controller was unplugged (its held buttons were let go).
  bool pad_lost_this_frame() const { return pad_lost_; }
  // Aiming: the right stick takes the aim when it leaves its dead zone and keeps it until the
  // mouse moves. aim_stick() is the last direction it was held in, its length the deflection
  // (the crosshair goes that far along it); a stick let go keeps the last aim.
  bool aiming_with_pad() const { return pad_aiming_; }
  Vec2 aim_stick() const { return pad_aim_; }

  Device device_in_use() const { return device_; }

  // ---- window focus ----------------------------------------------------------------------
  bool focused() const { return focused_; }
  bool focus_lost_this_frame() const { return focus_lost_; }

  // ---- mouse -----------------------------------------------------------------------------
  Vec2 mouse_position() const { return mouse_position_; }  // logical pixels
  Vec2 mouse_world_position() const;                       // through the main camera
  bool get_mouse_button(MouseButton b) const;
  bool get_mouse_button_down(MouseButton b) const;
  bool get_mouse_button_up(MouseButton b) const;

  // ---- touch -----------------------------------------------------------------------------
  // Fingers of this frame: new ones (began), moved or still ones, and the ones lifted this
  // frame (ended; they are gone next frame). In the order the fingers went down.
  const std::vector<TouchPoint>& touches() const { return touches_; }
  const TouchPoint* find_touch(int id) const;
  bool touch_mode() const { return options_.touch; }
  void set_touch_mode(bool on) { options_.touch = on; }

  // ---- cursor ----------------------------------------------------------------------------
  // A request; the window applies it (SDL_ShowCursor) when there is one.
  void set_cursor_visible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }

  // ---- mappings set by the render side ------------------------------------------------------
  using PointMap = std::function<Vec2(Vec2)>;
  void set_window_to_logical(PointMap map) { window_to_logical_ = std::move(map); }
  void set_screen_to_world(PointMap map) { screen_to_world_ = std::move(map); }
  Vec2 screen_to_world(Vec2 logical) const;
  // Window size in window pixels, so touch positions (which SDL gives as 0..1) can be mapped.
  void set_window_size(int width, int height) {
    window_w_ = width;
    window_h_ = height;
  }
  // SDL finger positions are 0..1; by default they are scaled by the window size and then
  // go through window_to_logical. A renderer with an SDL logical size gets fingers already
  // normalised to its logical viewport: it sets this map instead (0..1 -> logical pixels).
  void set_touch_to_logical(PointMap map) { touch_to_logical_ = std::move(map); }
  // Every SDL event drained by frame_begin is offered to these first (window resize, F11).
  using EventListener = std::function<void(const SDL_Event&)>;
  void add_event_listener(EventListener listener) { listeners_.push_back(std::move(listener)); }

  // ---- feeding events (SDL, script and tests use the same entry points) ------------------
  void press_key(Key key);
  void release_key(Key key);
  void move_mouse(Vec2 logical);
  void press_mouse(MouseButton b);
  void release_mouse(MouseButton b);
  void touch_down(int id, Vec2 logical);
  void touch_move(int id, Vec2 logical);
  void touch_up(int id);
  void quit();  // window closed: asks the world to stop after this frame
  void pad_connect(const std::string& name);
  void pad_disconnect();
  void press_pad(PadButton b);
  void release_pad(PadButton b);
  void move_pad_axis(PadAxis axis, float value);  // sticks with y up
  void set_focus(bool focused);

  // ---- replay script ---------------------------------------------------------------------
  void set_script(std::shared_ptr<const InputScript> script);
  const InputScript* script() const { return script_.get(); }
  // Frame number used to pick script events: the world's frame count, or the number of
  // frame_begin calls so far without a world. The first frame is frame 0.
  uint64_t frame() const { return frame_; }
  bool quit_requested() const { return quit_requested_; }

  // ---- a live source of events -----------------------------------------------------------
  // Something that plays while the game runs (the game's built-in player) adds its events for
  // a frame through this hook: asked at the start of each frame, after the script, and its
  // events are applied exactly as script events are, so what it does is what a script can do.
  using EventSource = std::function<void(uint64_t frame, std::vector<InputEvent>& out)>;
  void set_event_source(EventSource source) { source_ = std::move(source); }

  // ---- recording ---------------------------------------------------------------------------
  // While on, every event applied from the window, the script or the live source is kept,
  // stamped with its frame, so a run can be written out as a script and replayed. Moves of
  // the pointer within one frame are kept as the last one: only where it ended is read.
  void set_recording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const std::vector<InputEvent>& recorded() const;
  // Keeps the length of the frame about to run, when it differs from the last one kept (the
  // first is compared with a headless frame), so a run in a window replays with its own
  // frame times. The main loop calls it; nothing is kept while not recording.
  void record_frame_time(uint64_t frame, float seconds);

  // The SDL side of frame_begin, public so a windowed test can feed synthetic events.
  void handle_sdl_event(const SDL_Event& event);

 private:
  void begin_new_frame();
  void poll_sdl();
  void open_controllers();
  void open_controller(int device_index);
  void close_controller();
  void close_controllers();  // the controller and SDL's controller layer
  void handle_pad_event(const SDL_Event& event);
  // A change from the window or a controller, applied (and recorded) as a script's event of
  // this frame.
  void apply_live(InputEvent e);
  bool capture(const Control& control);
  void set_trigger_button(PadButton button, float value);
  void apply_script();
  void apply_source();
  void apply(const InputEvent& event);
  size_t key_index(Key k) const { return static_cast<size_t>(k); }
  int small_finger_id(int64_t sdl_finger);
  Vec2 finger_position(float x, float y, uint32_t window_id) const;

  World* world_;
  InputOptions options_;
  uint64_t frame_ = 0;
  uint64_t frames_begun_ = 0;

  std::vector<uint8_t> held_, down_, up_;  // per Key
  uint8_t mouse_held_[3] = {}, mouse_down_[3] = {}, mouse_up_[3] = {};
  Vec2 mouse_position_;
  std::vector<TouchPoint> touches_;
  bool cursor_visible_ = true;
  bool quit_requested_ = false;

  PointMap window_to_logical_;
  PointMap screen_to_world_;
  PointMap touch_to_logical_;
  int window_w_ = 0, window_h_ = 0;
  std::vector<EventListener> listeners_;
  std::vector<int64_t> sdl_fingers_;  // SDL finger ids; index + 1000 is the touch id

  std::shared_ptr<const InputScript> script_;
  size_t script_cursor_ = 0;
  EventSource source_;
  bool recording_ = false;
  float last_recorded_frame_time_ = 1.0f / 60.0f;
  std::unique_ptr<std::vector<InputEvent>> recorded_;  // InputEvent is complete in the .cpp only
  mutable std::vector<std::string> warned_axes_;

  std::unique_ptr<Bindings> bindings_;
  bool capturing_ = false, captured_ready_ = false;
  std::unique_ptr<Control> captured_;

  bool pad_connected_ = false, pad_lost_ = false;
  std::string pad_name_;
  uint8_t pad_held_[static_cast<size_t>(PadButton::count)] = {};
  uint8_t pad_down_[static_cast<size_t>(PadButton::count)] = {};
  uint8_t pad_up_[static_cast<size_t>(PadButton::count)] = {};
  float pad_axes_[static_cast<size_t>(PadAxis::count)] = {};
  bool pad_aiming_ = false;
  Vec2 pad_aim_;
  void* sdl_pad_ = nullptr;  // SDL_GameController*, window mode only
  int32_t sdl_pad_id_ = -1;
  bool pad_layer_tried_ = false, pad_layer_open_ = false;

  Device device_ = Device::keyboard;
  bool focused_ = true, focus_lost_ = false;
};

// Adds the Input system to the world (as a system and reachable through world.system<Input>()).
// Loads the script of options.script_path; a bad script throws LoadError "FILE:LINE: REASON".
Input& install_input(World& world, const InputOptions& options);

// The running world's Input system, or nullptr when none is installed.
Input* input();

}  // namespace gc
