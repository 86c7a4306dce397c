/*
 * Registers the gun table component, which holds reflected data without behaviour.
 */
#include "enemies/enemyGunContainer.hpp"

GC_REGISTER_COMPONENT(enemyGunContainer);
