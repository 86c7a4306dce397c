#pragma once
// Names of the sound records that code plays through the sound registry; each one is a file
// `assets/sounds/NAME.json` and an entry of the registry's table.
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_SOUNDS(X)                                                                  \
  /* the avatar */                                                                           \
  X(player_die) X(enemy_die1) X(enemy_die2)                                                  \
  /* weapons: shots, throws, punches, impacts */                                             \
  X(pistol2_sound) X(ak_sound) X(shotgun_sound) X(blaster_sound) X(sniper_sound)             \
  X(bazooka_sound) X(bamboo_sound) X(deagle2_sound) X(throw1) X(throw2) X(throw3)            \
  X(punch_hand1) X(punch_hand2) X(punch_hand3) X(punch_hand4) X(punch_hand_fail)             \
  X(impact_wall1) X(impact_wall2) X(impact_wall3)                                            \
  /* items */                                                                                \
  X(pick_item) X(drop_item) X(potion) X(pop_sound) X(buy_sound)
// clang-format on

GC_NAME_TABLE(sounds, GATECRAWL_SOUNDS)
