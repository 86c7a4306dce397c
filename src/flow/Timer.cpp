#include "flow/Timer.hpp"

GC_REGISTER_COMPONENT(Timer);
