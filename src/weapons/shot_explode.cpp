#include "weapons/shot_explode.hpp"

#include "platform/render/particle_emitter.hpp"

GC_REGISTER_COMPONENT(shot_explode);

void shot_explode::on_start() {
  if (auto* burst = get_component<gc::ParticleEmitter>()) burst->play();
}

void shot_explode::on_frame() {
  // An effect without an emitter has nothing to show and goes at once.
  auto* burst = get_component<gc::ParticleEmitter>();
  if (!burst || burst->is_stopped()) world().destroy(&game_object());
}
