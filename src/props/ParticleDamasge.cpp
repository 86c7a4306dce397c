/*
 * Start schedules dest by name, and dest removes the owning object.
 */
#include "props/ParticleDamasge.hpp"

GC_REGISTER_COMPONENT(ParticleDamasge);

void ParticleDamasge::on_start() { invoke("dest", kLifetime); }

void ParticleDamasge::dest() { world().destroy(&game_object()); }
