#include "weapons/shot_explode.hpp"

GC_REGISTER_COMPONENT(shot_explode);

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void shot_explode::on_start() {}
void shot_explode::on_frame() {}
