/*
 * Carries the player's options between the settings store, the world's PlayerOptions service and
 * the parts that obey them. Loading only fills the service; apply_player_options then hands the
 * values to the mixer, the camera shake and the display. The full-screen choice and the window's
 * place travel the other way, from the display through the service into the store.
 */
#include "platform/ui/player_settings.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {

void load_player_options(World& world, const SettingsStore& store) {
  world.service<PlayerOptions>() = PlayerOptions::read(store);
}

void apply_player_options(World& world) {
  const PlayerOptions& o = world.service<PlayerOptions>();
  AudioMixer& mixer = world.service<AudioMixer>();
  mixer.set_bus_volume(AudioBus::music, o.music_volume);
  mixer.set_bus_volume(AudioBus::effects, o.sound_volume);
  world.service<ShakeStrength>().value = o.shake_strength;
  // Full screen is the display's own state; toggle_fullscreen sets it.
  if (Display* display = world.find_service<Display>()) display->set_integer_scale(o.integer_scale);
}

void toggle_fullscreen(World& world) {
  PlayerOptions& o = world.service<PlayerOptions>();
  Display* display = world.find_service<Display>();
  // The display's real state is flipped, since the stored choice may differ from it; with no
  // display the stored choice itself flips.
  o.fullscreen = !(display ? display->fullscreen() : o.fullscreen);
  if (display) display->set_fullscreen(o.fullscreen);
  if (SettingsStore* store = world.find_service<SettingsStore>()) o.write_screen(*store);
}

void remember_window(World& world, SettingsStore& store) {
  Display* display = world.find_service<Display>();
  if (!display) return;
  PlayerOptions& o = world.service<PlayerOptions>();
  WindowPlacement at;
  // The place is read into a local first, so a failed query leaves the remembered one untouched.
  if (!display->window_placement(at.x, at.y, at.width, at.height)) return;
  o.window = at;
  o.window.write(store);
}

void set_window_icon(World& world, const std::string& sprite_name) {
  Display* display = world.find_service<Display>();
  if (!display || display->headless()) return;
  const SpriteSheet* sheet = world.service<SpriteLibrary>().find_sheet(sprite_name);
  if (!sheet || sheet->frame_width <= 0 || sheet->frame_height <= 0) return;
  constexpr int kScale = 4;  // a 16-pixel sprite makes a 64-pixel icon the desktop shrinks cleanly
  const int w = sheet->frame_width * kScale, h = sheet->frame_height * kScale;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // Dividing by kScale repeats each sprite pixel over a 4x4 block: x from 0 to 3 reads column 0, x
  // from 4 to 7 reads column 1. Rows follow each other without gaps.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = sheet->pixel(0, x / kScale, y / kScale);
  display->set_icon(pixels, w, h);
}

}  // namespace gc
