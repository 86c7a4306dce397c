#pragma once
// Animation parameters and named states that code sets and the controllers in `assets/anims`
// declare.
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_ANIM_PARAMS(X) \
  X(move) X(forward) X(die) X(isOpened) X(isOpen)
#define GATECRAWL_ANIM_STATES(X) \
  X(ChapterOpen) X(gun_shoot) X(gun_hands) X(gun_hands2)
// clang-format on

GC_NAME_TABLE(anim_params, GATECRAWL_ANIM_PARAMS)
GC_NAME_TABLE(anim_states, GATECRAWL_ANIM_STATES)
