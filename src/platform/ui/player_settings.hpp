#pragma once
// The player's desktop options (platform/store/player_options.hpp) put to work: the mixer's
// music and effects volumes, the camera shake strength, full screen and the scale mode, the
// bindings, the window's icon and its remembered place.
//
//   gc::load_player_options(world, store);   // at start, before the display opens
//   ... the settings panel changes world.service<PlayerOptions>() ...
//   gc::apply_player_options(world);          // after every change
//   gc::remember_window(world);               // at exit
#include <string>

namespace gc {

class World;
class SettingsStore;

// Reads the options into the world's PlayerOptions service, each bad value as its default
// with one warning line (the bindings are read by load_bindings, bindings.hpp).
void load_player_options(World& world, const SettingsStore& store);
// Puts the PlayerOptions service in force: mixer buses, ShakeStrength, the display's scale
// mode.
void apply_player_options(World& world);
// Flips full screen (F11, the settings panel's switch) from what the display is and keeps the
// choice in the store, so the next start opens the same way.
void toggle_fullscreen(World& world);
// Writes the window's place and size to the store (windowed only; nothing headless).
void remember_window(World& world, SettingsStore& store);
// The window's icon: frame 0 of a sprite, scaled up by whole pixels (nothing headless).
void set_window_icon(World& world, const std::string& sprite_name);

}  // namespace gc
