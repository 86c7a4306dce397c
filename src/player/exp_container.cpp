/*
 * Registers the component, which holds only a list of templates.
 */
#include "player/exp_container.hpp"

GC_REGISTER_COMPONENT(exp_container);
