/*
 * Plays background music on one channel and the attack track on another, under a stored on/off
 * switch. on_create adds the channels and loads the switch state inverted, so the SoundsVol call
 * in on_start flips it back and paints the button. After that, on_frame draws a new track whenever
 * the background channel falls silent.
 */
#include "audio/soundtrack.hpp"

#include "audio/audio_keys.hpp"
#include "audio/audio_switch.hpp"

GC_REGISTER_COMPONENT(soundtrack);

namespace {
constexpr int last_background_track = 6;
constexpr size_t attack_track = 8;
}  // namespace

void soundtrack::reflect(gc::Fields<soundtrack>& f) {
  GC_FIELD(f, tracks);
  GC_FIELD(f, isEnable);
  GC_FIELD(f, s);
  GC_FIELD(f, a);
  GC_FIELD(f, isPlaying);
  GC_FIELD(f, soundChange);
  GC_FIELD(f, red);
  GC_FIELD(f, orange);
  GC_FIELD(f, sound);
  GC_METHOD(f, SoundsVol);
  GC_METHOD(f, PlayAttackSound);
  GC_METHOD(f, GetRandomClip);
}

void soundtrack::on_create() {
  s = game_object().add_component<gc::AudioSource>();
  a = game_object().add_component<gc::AudioSource>();
  s->music = a->music = true;  // the player's music volume, not the effects'
  int m = audio_keys::music();
  // A stored 1 gives false here, so SoundsVol takes its else branch, turns music on and writes 1
  // again.
  isEnable = isPlaying = (m != 1);
}

// The switch inverts the state read on creation: a stored 1 ends with music on.
void soundtrack::on_start() { SoundsVol(); }

void soundtrack::on_frame() {
  if (isEnable && s && !s->is_playing()) GetRandomClip();
}

void soundtrack::SoundsVol() {
  if (isPlaying) {
    if (a) a->stop();
    if (s) s->stop();
    audio_switch::show(soundChange, red, sound, "MUSIC: OFF");
    // isEnable must drop too, or on_frame would see the stopped channel and start another track.
    isPlaying = isEnable = false;
    audio_keys::set_music(0);
  } else {
    if (a) a->play();
    if (s) s->play();
    audio_switch::show(soundChange, orange, sound, "MUSIC: ON");
    isEnable = isPlaying = true;
    audio_keys::set_music(1);
  }
}

bool soundtrack::has_track(size_t index) {
  if (index < tracks.size()) return true;
  // Warns once, since on_frame may retry every frame. With five entries, draws of 5 and 6 fail and
  // 0 to 4 still play.
  if (!warned_short_table_) {
    gc::log_warning("soundtrack: the track table holds " + std::to_string(tracks.size()) +
                    " entries, at least 9 are needed");
    warned_short_table_ = true;
  }
  return false;
}

void soundtrack::GetRandomClip() {
  const int k = gc::random::range_inclusive(0, last_background_track);
  if (!s || !has_track(static_cast<size_t>(k))) return;
  tracks[k].configure(*s, tracks[k].volume);
  s->play();
  gc::log_debug("random clip");
}

void soundtrack::PlayAttackSound() {
  // A track still playing is left alone, so repeated calls don't restart it.
  if (!a || a->is_playing() || !has_track(attack_track)) return;
  gc::log_debug("Attack musiccc lalalalalal");
  tracks[attack_track].configure(*a, tracks[attack_track].volume);
  a->play();
}
