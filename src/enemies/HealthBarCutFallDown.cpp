#include "enemies/HealthBarCutFallDown.hpp"

// Stub: registered with its fields; the piece does not fall yet.
GC_REGISTER_COMPONENT(HealthBarCutFallDown);
