#pragma once
// The bindings an Animator uses when the world sets none of its own: sprite frames and colours
// go to the target's sprite renderer, else its UI image (colours also to a label).
#include "platform/anim/anim_bindings.hpp"

namespace gc {

const AnimBindings& render_bindings();

}  // namespace gc
