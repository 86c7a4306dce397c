/*
 * Hands the owning object to the world for removal when called.
 */
#include "props/destroy.hpp"

GC_REGISTER_COMPONENT(destroy);

void destroy::dest() { world().destroy(&game_object()); }
