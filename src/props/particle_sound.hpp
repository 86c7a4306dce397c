#pragma once
// Plays one named sound of the sound registry when its object starts: an effect template
// that carries it is heard once each time a copy is spawned.
#include <string>

#include "platform/core/engine.hpp"

class particle_sound : public gc::Component {
 public:
  std::string Name_of_sound;  // a sound registry name, set in the template

  void on_start() override;

  static void reflect(gc::Fields<particle_sound>& f) { GC_FIELD(f, Name_of_sound); }
};
