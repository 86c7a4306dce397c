/*
 * Passes a quit request from a reflected method to the world.
 */
#include "flow/exit.hpp"

GC_REGISTER_COMPONENT_AS(class exit, "exit");

void exit::exit_app() { world().request_quit(); }
