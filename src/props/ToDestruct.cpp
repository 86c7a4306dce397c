/*
 * Registers a marker component that has no behaviour of its own.
 */
#include "props/ToDestruct.hpp"

GC_REGISTER_COMPONENT(ToDestruct);
