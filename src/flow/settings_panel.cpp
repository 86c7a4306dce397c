/*
 * Steps and toggles the player's options and paints them on the panel. The sliders and the scale
 * switch change the shared PlayerOptions service in place, then apply the options to the running
 * game, store the changed group and repaint, in that order. Full screen takes another path: the
 * flip is left to toggle_fullscreen, and the label reads the window. on_frame repaints as well, so
 * a change made outside the panel shows without any call to it.
 */
#include "flow/settings_panel.hpp"

#include <cmath>

#include "platform/render/display.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/player_settings.hpp"

GC_REGISTER_COMPONENT(settings_panel);

void settings_panel::reflect(gc::Fields<settings_panel>& f) {
  GC_FIELD(f, soundBar);
  GC_FIELD(f, soundValue);
  GC_FIELD(f, musicBar);
  GC_FIELD(f, musicValue);
  GC_FIELD(f, shakeBar);
  GC_FIELD(f, shakeValue);
  GC_FIELD(f, screenLabel);
  GC_FIELD(f, scaleLabel);
  GC_METHOD(f, SoundDown);
  GC_METHOD(f, SoundUp);
  GC_METHOD(f, MusicDown);
  GC_METHOD(f, MusicUp);
  GC_METHOD(f, ShakeDown);
  GC_METHOD(f, ShakeUp);
  GC_METHOD(f, ToggleScreen);
  GC_METHOD(f, ToggleScale);
}

namespace {

void show_fraction(const gc::Ref<gc::Image>& bar, const gc::Ref<gc::Text>& label, float value, const char* at_zero) {
  if (bar) bar->fill_amount = value;
  // Rounded, not cut, so a float just under its step still reads right: 0.3 gives 30%. At 0 or
  // below the caller's text stands instead, which is how shake shows OFF while the volumes show
  // 0%.
  if (label) label->text = value <= 0 ? at_zero : std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

}  // namespace

void settings_panel::on_frame() { show_state(); }

void settings_panel::show_state() {
  const gc::PlayerOptions& o = world().service<gc::PlayerOptions>();
  show_fraction(soundBar, soundValue, o.sound_volume, "0%");
  show_fraction(musicBar, musicValue, o.music_volume, "0%");
  show_fraction(shakeBar, shakeValue, o.shake_strength, "OFF");
  const gc::Display* display = world().find_service<gc::Display>();
  // The live window decides when there is a Display service; the stored option stands in only
  // without one.
  const bool full = display ? display->fullscreen() : o.fullscreen;
  if (screenLabel) screenLabel->text = full ? "FULL SCREEN" : "WINDOWED";
  if (scaleLabel) scaleLabel->text = o.integer_scale ? "SCALE: PIXELS" : "SCALE: FIT";
}

void settings_panel::volumes_changed() {
  gc::PlayerOptions& o = world().service<gc::PlayerOptions>();
  gc::apply_player_options(world());
  o.write_volumes(gc::settings());
  show_state();
}

void settings_panel::SoundDown() {
  // A reference into the service, so the step changes the option itself; with a copy,
  // volumes_changed would apply and store the old value.
  auto& v = world().service<gc::PlayerOptions>().sound_volume;
  v = gc::slider_step(v, -1);
  volumes_changed();
}
void settings_panel::SoundUp() {
  auto& v = world().service<gc::PlayerOptions>().sound_volume;
  v = gc::slider_step(v, +1);
  volumes_changed();
}
void settings_panel::MusicDown() {
  auto& v = world().service<gc::PlayerOptions>().music_volume;
  v = gc::slider_step(v, -1);
  volumes_changed();
}
void settings_panel::MusicUp() {
  auto& v = world().service<gc::PlayerOptions>().music_volume;
  v = gc::slider_step(v, +1);
  volumes_changed();
}

void settings_panel::ShakeDown() {
  gc::PlayerOptions& o = world().service<gc::PlayerOptions>();
  o.shake_strength = gc::slider_step(o.shake_strength, -1);
  gc::apply_player_options(world());
  o.write_shake(gc::settings());
  show_state();
}
void settings_panel::ShakeUp() {
  gc::PlayerOptions& o = world().service<gc::PlayerOptions>();
  o.shake_strength = gc::slider_step(o.shake_strength, +1);
  gc::apply_player_options(world());
  o.write_shake(gc::settings());
  show_state();
}

// Full screen is the window's own state (F11 flips it the same way), so the switch starts
// from what the window is, and what it leaves is what the next start opens with.
void settings_panel::ToggleScreen() {
  gc::toggle_fullscreen(world());
  show_state();
}

void settings_panel::ToggleScale() {
  gc::PlayerOptions& o = world().service<gc::PlayerOptions>();
  o.integer_scale = !o.integer_scale;
  gc::apply_player_options(world());
  o.write_screen(gc::settings());
  show_state();
}
