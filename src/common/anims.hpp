#pragma once
// Animation parameters and named states that code sets and the controllers in `assets/anims`
// declare. A name may be listed before the controller that will declare it exists; once code
// refers to it, some controller that an Animator in the assets plays must declare it (the
// name table test checks this).
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_ANIM_PARAMS(X) \
  X(move) X(forward) X(die) X(shoot) X(hurt) X(isOpened) X(isOpen)
#define GATECRAWL_ANIM_STATES(X) \
  X(ChapterOpen) X(gun_shoot) X(gun_hands) X(gun_hands2) \
  X(healthbar_in) X(healthbar_out) X(gainExp) X(WarningBox) \
  X(hurt) X(shoot) X(death)
// clang-format on

GC_NAME_TABLE(anim_params, GATECRAWL_ANIM_PARAMS)
GC_NAME_TABLE(anim_states, GATECRAWL_ANIM_STATES)
