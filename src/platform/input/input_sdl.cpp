// The window side of Input: SDL events turned into key, mouse, touch and controller
// changes, and the window's focus.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/input/sdl_keys.hpp"

namespace gc {
namespace {

bool video_ready() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The frame is left at its default; apply_live() stamps it.
InputEvent pad_event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

// SDL finger ids are large and device-specific; fingers get small ids from 1000 up so they
// never collide with the ids of a replay script.
int Input::small_finger_id(int64_t sdl_finger) {
  // The slot in the list gives the id: the first finger seen is 1000, the second 1001. Entries are
  // not removed here, so an SDL id that returns gets the same small id again.
  for (size_t i = 0; i < sdl_fingers_.size(); ++i)
    if (sdl_fingers_[i] == sdl_finger) return 1000 + static_cast<int>(i);
  sdl_fingers_.push_back(sdl_finger);
  return 1000 + static_cast<int>(sdl_fingers_.size() - 1);
}

// Drains the whole SDL queue in one call. Controllers are opened first, so the "added" events that
// this queues are handled in the same pass.
void Input::poll_sdl() {
  if (!video_ready()) return;
  if (!pad_layer_tried_) open_controllers();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_sdl_event(event);
}

// SDL gives finger coordinates as fractions of the window, unlike mouse positions, which are in
// window pixels. With a window 800 wide, x = 0.25 becomes 200 before the mapping to logical
// pixels.
Vec2 Input::finger_position(float x, float y, uint32_t window_id) const {
  // This mapping takes the raw fractions, so the window's size plays no part when it is set.
  if (touch_to_logical_) return touch_to_logical_({x, y});
  int w = window_w_, h = window_h_;
  // SDL is asked for the size only when the stored one is not positive.
  if (w <= 0 || h <= 0)
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_GetWindowSize(window, &w, &h);
  Vec2 window_px{x * float(w), y * float(h)};
  return window_to_logical_ ? window_to_logical_(window_px) : window_px;
}

void Input::handle_sdl_event(const SDL_Event& event) {
  // Listeners come first and see every event, including quit and those that a replay ignores
  // below.
  for (const auto& listener : listeners_) listener(event);
  // Tested before replay_only so that closing the window also ends a replay.
  if (event.type == SDL_QUIT) {
    quit();
    return;
  }
  if (options_.replay_only) return;
  // Every change goes through apply(), as a script's events do, so a recording keeps what the
  // window did in the same words a script uses.
  auto to_logical = [&](Vec2 window_px) { return window_to_logical_ ? window_to_logical_(window_px) : window_px; };
  // Builds an event stamped with the current frame, lets `fill` set the fields its kind needs, and
  // applies it at once.
  auto send = [&](InputEvent::Kind kind, auto&& fill) {
    InputEvent e;
    e.frame = frame_;
    e.kind = kind;
    fill(e);
    apply(e);
  };
  using Kind = InputEvent::Kind;
  Key key;
  MouseButton button;
  switch (event.type) {
    case SDL_KEYDOWN:
      // Holding a key makes SDL repeat the key-down event; only the first press counts. Keys
      // without a mapping are dropped.
      if (!event.key.repeat && key_from_scancode(event.key.keysym.scancode, key))
        send(Kind::key_down, [&](InputEvent& e) { e.key = key; });
      break;
    case SDL_KEYUP:
      if (key_from_scancode(event.key.keysym.scancode, key)) send(Kind::key_up, [&](InputEvent& e) { e.key = key; });
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report a finger as a mouse. Those copies are skipped because the finger
      // events below already carry the touch.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        send(Kind::mouse_move, [&](InputEvent& e) {
          e.position = to_logical({float(event.motion.x), float(event.motion.y)});
        });
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || !mouse_button_from_sdl(event.button.button, button)) break;
      // The position goes first, so the press or release happens where the click was, even if no
      // motion event came before it.
      send(Kind::mouse_move, [&](InputEvent& e) {
        e.position = to_logical({float(event.button.x), float(event.button.y)});
      });
      send(event.type == SDL_MOUSEBUTTONDOWN ? Kind::mouse_down : Kind::mouse_up,
           [&](InputEvent& e) { e.button = button; });
      break;
    case SDL_WINDOWEVENT:
      // The focus pauses a run, so a recording keeps it like any input.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) send(Kind::focus_lost, [](InputEvent&) {});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) send(Kind::focus_gained, [](InputEvent&) {});
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      handle_pad_event(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A lifted finger fills the position too, although the script text for touch up does not
      // write it.
      Vec2 at = finger_position(event.tfinger.x, event.tfinger.y, event.tfinger.windowID);
      int id = small_finger_id(event.tfinger.fingerId);
      Kind kind = event.type == SDL_FINGERDOWN     ? Kind::touch_down
                  : event.type == SDL_FINGERMOTION ? Kind::touch_move
                                                   : Kind::touch_up;
      send(kind, [&](InputEvent& e) {
        e.touch_id = id;
        e.position = at;
      });
      break;
    }
    default:
      break;
  }
}

// ---- the controller ----------------------------------------------------------------------

namespace {

// Returns false for buttons without a case, and the caller then drops the event. SDL reports the
// triggers as axes, so no case here yields the trigger buttons that end the pad name table.
bool pad_button_from_sdl(uint8_t b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = PadButton::A;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = PadButton::B;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = PadButton::X;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = PadButton::Y;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = PadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = PadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = PadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = PadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = PadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = PadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

// `flip` is true for the two vertical stick axes, whose sign the caller reverses so that up is
// positive. It is reset first, so the other axes do not depend on what the caller passed in.
bool pad_axis_from_sdl(uint8_t a, PadAxis& out, bool& flip) {
  flip = false;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = PadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = PadAxis::LeftY;
      flip = true;
      return true;  // SDL's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = PadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = PadAxis::RightY;
      flip = true;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = PadAxis::TriggerLeft;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = PadAxis::TriggerRight;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The controller layer starts with the first window frame: SDL then reports every controller
// already plugged in as "added", so plugging in before and during a run take the same path.
void Input::open_controllers() {
  // Set before the attempt, so a failure is logged once and not retried at every poll.
  pad_layer_tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_warning(std::string("Input: no game controllers: ") + SDL_GetError());
    return;
  }
  pad_layer_open_ = true;
  std::error_code ec;
  // The error_code overload keeps a path that cannot be checked from throwing. A missing file is
  // skipped without a message, since mappings are optional.
  if (!options_.pad_mappings.empty() && std::filesystem::is_regular_file(options_.pad_mappings, ec)) {
    int added = SDL_GameControllerAddMappingsFromFile(options_.pad_mappings.c_str());
    if (added < 0)
      log_warning("Input: " + options_.pad_mappings + ": " + SDL_GetError());
    else
      log_info("Input: " + std::to_string(added) + " controller mappings from " + options_.pad_mappings);
  }
}

// Only one controller is used at a time: while one is open, others are ignored. The argument is a
// device index, which SDL uses just for opening; later events name the controller by its instance
// id.
void Input::open_controller(int device_index) {
  if (sdl_pad_ || !SDL_IsGameController(device_index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  sdl_pad_ = pad;
  // Kept so that handle_pad_event() can tell this controller's events from those of any other.
  sdl_pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  const char* name = SDL_GameControllerName(pad);
  InputEvent e;
  e.kind = InputEvent::Kind::pad_connect;
  // SDL may return null for the name, and a std::string must not be built from null.
  e.name = name ? name : "Controller";
  apply_live(e);
}

// Takes the event by value, so stamping the frame changes only this copy.
void Input::apply_live(InputEvent e) {
  e.frame = frame_;
  apply(e);
}

// Does nothing when no controller is open. Clearing the pointer is what lets open_controller()
// accept another one, and the id -1 matches no real instance.
void Input::close_controller() {
  if (!sdl_pad_) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(sdl_pad_));
  sdl_pad_ = nullptr;
  sdl_pad_id_ = -1;
}

// The controller is closed before its subsystem shuts down. The flag pairs the shutdown with a
// successful start, so a second call does nothing. pad_layer_tried_ stays set, so polling does not
// open the layer again.
void Input::close_controllers() {
  close_controller();
  if (pad_layer_open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pad_layer_open_ = false;
}

void Input::handle_pad_event(const SDL_Event& event) {
  PadButton button;
  PadAxis axis;
  bool flip = false;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For "added" events `which` is a device index; for the other events here it is an instance
      // id.
      open_controller(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (event.cdevice.which != sdl_pad_id_) break;
      // Closing comes first because open_controller() refuses while a pad is held. The disconnect
      // is then applied before the loop can apply a new connect, so a recording has the two in the
      // right order.
      close_controller();
      apply_live(pad_event(InputEvent::Kind::pad_disconnect));
      // Another controller still plugged in takes over.
      for (int i = 0; i < SDL_NumJoysticks() && !sdl_pad_; ++i) open_controller(i);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // `button` is set only when the mapping succeeds, so it must not be read before this test
      // has passed.
      if (event.cbutton.which != sdl_pad_id_ || !pad_button_from_sdl(event.cbutton.button, button)) break;
      {
        InputEvent e =
            pad_event(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::pad_down : InputEvent::Kind::pad_up);
        e.pad_button = button;
        apply_live(e);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != sdl_pad_id_ || !pad_axis_from_sdl(event.caxis.axis, axis, flip)) break;
      {
        InputEvent e = pad_event(InputEvent::Kind::pad_axis);
        e.axis = axis;
        // SDL's range is -32768 to 32767, so the lowest value would give slightly less than -1 and
        // is clamped, which keeps it within what a script's axis line accepts. The clamp comes
        // before the flip: a raw y of -32768 becomes -1 and then 1, fully up.
        e.value = (flip ? -1.0f : 1.0f) * std::max(-1.0f, event.caxis.value / 32767.0f);
        apply_live(e);
      }
      break;
    default:
      break;
  }
}

// The wish is stored even when there is no window to apply it to.
void Input::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
  if (!options_.headless && video_ready()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace gc
