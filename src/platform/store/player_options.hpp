#pragma once
// The player's desktop options, kept in the settings store beside the game's own keys:
//   "music_volume"   float  0..1, default 1   the music's loudness (the music switch mutes)
//   "sound_volume"   float  0..1, default 1   the sound effects' loudness (the sound switch mutes)
//   "shake_strength" float  0..1, default 1   how much every camera shake moves (0 = off)
//   "fullscreen"     int    0/1, default 0    full screen at start (--windowed/--fullscreen win)
//   "scale_mode"     int    0/1, default 0    0 = whole-number scale, 1 = fit the window
//   "window_x", "window_y", "window_w", "window_h"  int  the window's last place and size
//                                             (absent or out of range = centred, default size)
//   "bind_key_" + action, "bind_pad_" + action  string  a control's name (bindings.hpp)
// A stored value outside its range, or of the wrong type, reads as the default with one
// warning line (read() is the only reader, once per start).
#include <string>

namespace gc {

class SettingsStore;

namespace option_keys {
inline constexpr char music_volume[] = "music_volume";
inline constexpr char sound_volume[] = "sound_volume";
inline constexpr char shake_strength[] = "shake_strength";
inline constexpr char fullscreen[] = "fullscreen";
inline constexpr char scale_mode[] = "scale_mode";
inline constexpr char window_x[] = "window_x";
inline constexpr char window_y[] = "window_y";
inline constexpr char window_w[] = "window_w";
inline constexpr char window_h[] = "window_h";
std::string bind_key(const char* action_id);  // "bind_key_" + id
std::string bind_pad(const char* action_id);  // "bind_pad_" + id
}  // namespace option_keys

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool known() const { return width > 0 && height > 0; }
  void write(SettingsStore& store) const;
};

// The values in force; a world service (world.service<PlayerOptions>()).
struct PlayerOptions {
  float music_volume = 1;
  float sound_volume = 1;
  float shake_strength = 1;
  bool fullscreen = false;
  bool integer_scale = true;
  WindowPlacement window;

  static constexpr float kStep = 0.1f;  // one press of a slider's - or +

  static PlayerOptions read(const SettingsStore& store);
  // Each writes its own keys.
  void write_volumes(SettingsStore& store) const;
  void write_shake(SettingsStore& store) const;
  void write_screen(SettingsStore& store) const;  // fullscreen and scale mode
};

// A 0..1 value moved by `steps` slider steps, landing on whole steps (0.1, 0.2 …).
float slider_step(float value, int steps);

}  // namespace gc
