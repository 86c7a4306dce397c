#include "audio/AudioManager.hpp"

#include "audio/audio_keys.hpp"
#include "audio/audio_switch.hpp"
#include "common/published_instance.hpp"

GC_REGISTER_COMPONENT(AudioManager);

namespace {
using Published = PublishedInstance<AudioManager>;
}  // namespace

AudioManager* AudioManager::instance(const gc::World& world) { return Published::get(world); }
AudioManager* AudioManager::instance() { return Published::get_current(); }

void AudioManager::reflect(gc::Fields<AudioManager>& f) {
  GC_FIELD(f, sounds);
  GC_FIELD(f, soundChange);
  GC_FIELD(f, red);
  GC_FIELD(f, orange);
  GC_FIELD(f, sound);
  GC_FIELD(f, isPlaying);
  GC_FIELD(f, g);
  GC_METHOD(f, SoundsVol);
}

void AudioManager::on_create() {
  // A later scene's registry gives way to the first one, before it touches anything.
  if (instance(world())) {
    world().destroy(&game_object());
    return;
  }
  Published::publish(world(), this);
  game_object().set_keep_alive(true);
  for (Sound& s : sounds) {
    gc::AudioSource* channel = game_object().add_component<gc::AudioSource>();
    s.configure(*channel, s.volume);
    s.source = channel;
  }
  // The switch inverts the flag: a stored 1 ends muted, 0 or nothing ends with effects on.
  isPlaying = audio_keys::sounds() == 1;
  SoundsVol();
}

Sound* AudioManager::find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  gc::log_warning("Sound: " + name + " not found");
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  Sound* s = find(name);
  if (!s) return;
  gc::GameObject* object = world().create_object("Sound");
  g = object;
  gc::AudioSource* channel = object->add_component<gc::AudioSource>();
  s->source = channel;
  // Muted effects still play, silently, so that everything else behaves the same.
  s->configure(*channel, isPlaying ? s->volume : 0.0f);
  channel->play();
  world().destroy(object, static_cast<float>(s->clip.length()));
}

void AudioManager::Stop(const std::string& name) {
  Sound* s = find(name);
  if (!s) return;
  // The sound's own latest channel, whatever has been played since: a long disc track can
  // always be stopped, even after a short effect has come and gone.
  if (s->source && s->source->is_playing()) s->source->stop();
}

void AudioManager::PlayMusic(const std::string& name) {
  Sound* s = find(name);
  if (s && s->source) s->source->play();
}

void AudioManager::SoundsVol() {
  if (isPlaying) {
    audio_switch::show(soundChange, red, sound, "SOUNDS: OFF");
    isPlaying = false;
    audio_keys::set_sounds(1);
  } else {
    audio_switch::show(soundChange, orange, sound, "SOUNDS: ON");
    isPlaying = true;
    audio_keys::set_sounds(0);
  }
}
