/*
 * Paints two audio switches and passes presses on to whichever object owns the state. A registry
 * or music player that exists gets this panel's button and label and supplies the state and
 * colours; otherwise the stored keys and this component's own colours are used. Both objects are
 * looked up again on each call, so a scene change needs no rebinding here.
 */
#include "flow/settings_switches.hpp"

#include "audio/AudioManager.hpp"
#include "audio/audio_keys.hpp"
#include "audio/audio_switch.hpp"
#include "audio/soundtrack.hpp"

GC_REGISTER_COMPONENT(settings_switches);

void settings_switches::reflect(gc::Fields<settings_switches>& f) {
  GC_FIELD(f, soundButton);
  GC_FIELD(f, soundLabel);
  GC_FIELD(f, musicButton);
  GC_FIELD(f, musicLabel);
  GC_FIELD(f, red);
  GC_FIELD(f, orange);
  GC_METHOD(f, ToggleSounds);
  GC_METHOD(f, ToggleMusic);
}

void settings_switches::on_frame() { show_state(); }

// The labels are the switches' own: "SOUNDS: ON" as the registry writes it, and so on.
void settings_switches::show_state() {
  if (AudioManager* registry = AudioManager::instance(world())) {
    registry->soundChange = soundButton;
    registry->sound = soundLabel;
    const bool on = registry->isPlaying;
    audio_switch::show(soundButton, on ? registry->orange : registry->red, soundLabel,
                       on ? "SOUNDS: ON" : "SOUNDS: OFF");
  } else {
    // The stored sound value counts as off only when it is 1; the music value below is the
    // reverse, on only when it is 1.
    const bool on = audio_keys::sounds() != 1;
    audio_switch::show(soundButton, on ? orange : red, soundLabel, on ? "SOUNDS: ON" : "SOUNDS: OFF");
  }
  if (soundtrack* music = world().find_component<soundtrack>()) {
    music->soundChange = musicButton;
    music->sound = musicLabel;
    const bool on = music->isPlaying;
    audio_switch::show(musicButton, on ? music->orange : music->red, musicLabel, on ? "MUSIC: ON" : "MUSIC: OFF");
  } else {
    const bool on = audio_keys::music() == 1;
    audio_switch::show(musicButton, on ? orange : red, musicLabel, on ? "MUSIC: ON" : "MUSIC: OFF");
  }
}

void settings_switches::ToggleSounds() {
  if (AudioManager* registry = AudioManager::instance(world())) {
    registry->SoundsVol();
  } else {
    // From 0 (on) this stores 1 (off), and from 1 it stores 0.
    audio_keys::set_sounds(audio_keys::sounds() == 1 ? 0 : 1);
  }
  show_state();
}

void settings_switches::ToggleMusic() {
  if (soundtrack* music = world().find_component<soundtrack>()) {
    music->SoundsVol();
  } else {
    audio_keys::set_music(audio_keys::music() == 1 ? 0 : 1);
  }
  show_state();
}
