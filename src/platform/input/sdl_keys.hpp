#pragma once
// Physical key positions (SDL scancodes) to the engine's keys, so WASD works on any layout.
#include <SDL.h>

#include "platform/input/input.hpp"

namespace gc {

// False for keys the game does not know.
bool key_from_scancode(SDL_Scancode code, Key& out);
// The button of an SDL mouse button number; false for extra buttons.
bool mouse_button_from_sdl(uint8_t sdl_button, MouseButton& out);

}  // namespace gc
