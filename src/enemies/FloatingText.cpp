#include "enemies/FloatingText.hpp"

// Stub: registered with its fields; it neither moves nor removes itself yet.
GC_REGISTER_COMPONENT(FloatingText);
