/*
 * Translates SDL's scancodes and mouse button numbers into the engine's Key and MouseButton
 * values. Runs that are consecutive in SDL are mapped by arithmetic, the remaining keys one by one
 * in a switch. Both functions answer false for an input they do not map and leave the out
 * parameter as it was, so check the result before reading it.
 */
#include "platform/input/sdl_keys.hpp"

namespace gc {

bool key_from_scancode(SDL_Scancode code, Key& out) {
  // Keeps the distance from the start of the run: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so it
  // gives Key::A + 2. This needs Key to list A to Z, Num1 to Num9 and F1 to F12 without gaps and
  // in that order.
  auto offset = [&](SDL_Scancode first, Key base) {
    out = static_cast<Key>(static_cast<int>(base) + (code - first));
    return true;
  };
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset(SDL_SCANCODE_A, Key::A);
  // SDL orders the digit row 1..9, 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset(SDL_SCANCODE_1, Key::Num1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset(SDL_SCANCODE_F1, Key::F1);
  switch (code) {
    case SDL_SCANCODE_0:
      out = Key::Num0;
      return true;
    case SDL_SCANCODE_SPACE:
      out = Key::Space;
      return true;
    case SDL_SCANCODE_ESCAPE:
      out = Key::Escape;
      return true;
    case SDL_SCANCODE_RETURN:
      out = Key::Return;
      return true;
    case SDL_SCANCODE_TAB:
      out = Key::Tab;
      return true;
    case SDL_SCANCODE_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDL_SCANCODE_LSHIFT:
      out = Key::LeftShift;
      return true;
    case SDL_SCANCODE_RSHIFT:
      out = Key::RightShift;
      return true;
    case SDL_SCANCODE_LCTRL:
      out = Key::LeftCtrl;
      return true;
    case SDL_SCANCODE_RCTRL:
      out = Key::RightCtrl;
      return true;
    case SDL_SCANCODE_LEFT:
      out = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      out = Key::Right;
      return true;
    case SDL_SCANCODE_UP:
      out = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      out = Key::Down;
      return true;
    default:
      return false;
  }
}

bool mouse_button_from_sdl(uint8_t sdl_button, MouseButton& out) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::middle;
      return true;
    default:
      return false;
  }
}

}  // namespace gc
