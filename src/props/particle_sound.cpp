/*
 * Plays the named sound at start, or nothing without an AudioManager.
 */
#include "props/particle_sound.hpp"

#include "audio/AudioManager.hpp"

GC_REGISTER_COMPONENT(particle_sound);

void particle_sound::on_start() {
  if (AudioManager* registry = AudioManager::instance(world())) registry->Play(Name_of_sound);
}
