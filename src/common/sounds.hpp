#pragma once
// Names of the sound records that code plays through the sound registry; each one is an entry
// of the registry's table (`assets/templates/sound_registry.json`) whose clip is a file under
// `assets/sounds` or `assets/music`. Names that only scene values hold (a prop's break sound,
// an enemy gun's shot) are data and not listed here.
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
  X(pick_item) X(drop_item) X(potion) X(pop_sound) X(buy_sound)                              \
  /* enemies: hurt, searching, spotting the player, loot, explosions */                      \
  X(enemy_die3) X(enemy_die4) X(enemy_seek)                                                  \
  X(enemy_spotted1) X(enemy_spotted2) X(enemy_spotted3)                                      \
  X(loot_gain) X(explosion2)                                                                 \
  /* the gramophone's discs */                                                               \
  X(Disc_level_1) X(Disc_level_2) X(Disc_level_3) X(Disc_level_4)                            \
  X(Disc_level_5) X(Disc_level_6) X(Disc_level_7)                                            \
  /* dialogue voices: a statement, a question, an exclamation */                             \
  X(dialogue_ozn) X(dialogue_ozn3) X(dialogue_ozn4) X(dialogue_ozn5) X(dialogue_ozn6)        \
  X(dialogue_ozn7) X(dialogue_ozn8) X(dialogue_ozn9) X(dialogue_ozn10) X(dialogue_ozn11)     \
  X(dialogue_ozn12) X(dialogue_ozn13) X(dialogue_ozn14) X(dialogue_ozn15)                    \
  X(dialogue_zap1) X(dialogue_zap2) X(dialogue_zap3) X(dialogue_zap4) X(dialogue_zap5)       \
  X(dialogue_zap6) X(dialogue_zap7) X(dialogue_zap8) X(dialogue_zap9) X(dialogue_zap10)      \
  X(dialogue_zap11) X(dialogue_zap12)                                                        \
  X(dialogue_wyk1) X(dialogue_wyk2) X(dialogue_wyk3) X(dialogue_wyk4) X(dialogue_wyk5)       \
  X(dialogue_wyk6) X(dialogue_wyk7) X(dialogue_wyk8) X(dialogue_wyk9)
// clang-format on

GC_NAME_TABLE(sounds, GATECRAWL_SOUNDS)
