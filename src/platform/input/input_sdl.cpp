// The window side of Input: SDL events turned into key, mouse and touch changes.
#include <SDL.h>

#include "platform/input/input.hpp"
#include "platform/input/sdl_keys.hpp"

namespace gc {
namespace {

bool video_ready() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

// SDL finger ids are large and device-specific; fingers get small ids from 1000 up so they
// never collide with the ids of a replay script.
int Input::small_finger_id(int64_t sdl_finger) {
  for (size_t i = 0; i < sdl_fingers_.size(); ++i)
    if (sdl_fingers_[i] == sdl_finger) return 1000 + static_cast<int>(i);
  sdl_fingers_.push_back(sdl_finger);
  return 1000 + static_cast<int>(sdl_fingers_.size() - 1);
}

void Input::poll_sdl() {
  if (!video_ready()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_sdl_event(event);
}

Vec2 Input::finger_position(float x, float y, uint32_t window_id) const {
  if (touch_to_logical_) return touch_to_logical_({x, y});
  int w = window_w_, h = window_h_;
  if (w <= 0 || h <= 0)
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_GetWindowSize(window, &w, &h);
  Vec2 window_px{x * float(w), y * float(h)};
  return window_to_logical_ ? window_to_logical_(window_px) : window_px;
}

void Input::handle_sdl_event(const SDL_Event& event) {
  for (const auto& listener : listeners_) listener(event);
  auto to_logical = [&](Vec2 window_px) { return window_to_logical_ ? window_to_logical_(window_px) : window_px; };
  Key key;
  MouseButton button;
  switch (event.type) {
    case SDL_QUIT:
      quit();
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat && key_from_scancode(event.key.keysym.scancode, key)) press_key(key);
      break;
    case SDL_KEYUP:
      if (key_from_scancode(event.key.keysym.scancode, key)) release_key(key);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        move_mouse(to_logical({float(event.motion.x), float(event.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || !mouse_button_from_sdl(event.button.button, button)) break;
      move_mouse(to_logical({float(event.button.x), float(event.button.y)}));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        press_mouse(button);
      else
        release_mouse(button);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 at = finger_position(event.tfinger.x, event.tfinger.y, event.tfinger.windowID);
      int id = small_finger_id(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN)
        touch_down(id, at);
      else if (event.type == SDL_FINGERMOTION)
        touch_move(id, at);
      else
        touch_up(id);
      break;
    }
    default:
      break;
  }
}

void Input::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
  if (!options_.headless && video_ready()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace gc
