#pragma once
// Object tags that the game looks up or tests on contact, and that scenes and templates set.
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_TAGS(X)                                                                   \
  /* long-lived objects found by tag */                                                     \
  X(Player) X(gun_manager) X(canvas) X(timer) X(loading) X(loadingText) X(sumUI) X(Chapter) \
  X(RoomController) X(minimap) X(minimap_canvas) X(particle_point) X(mesh_particle)         \
  X(pickUp_btn) X(scene) X(blood_particle_system) X(exp_text)                               \
  X(WarningBox) X(WarningText)                                                              \
  /* the gramophones: the level's, and the hub's screen with its preview slot */            \
  X(GramophoneInGame) X(gramophone) X(slot2)                                                \
  /* the skill board's and the shop's screens and the parts their nodes find */             \
  X(skill_screen) X(slot) X(describe_skill) X(name_skill) X(cost_skill) X(purchase_skill)   \
  X(shop_screen) X(slot1) X(describe_item1) X(name_item1) X(cost_item1) X(purchase_item1)   \
  X(arrow)                                                                                  \
  /* the two sides of a fight */                                                            \
  X(enemy) X(Boss) X(BossGun) X(dest_object)                                                \
  /* the player's projectiles, by what hit */                                               \
  X(bullet) X(flegma) X(shuriken) X(tomahawk)                                               \
  /* blockers and impact surfaces */                                                        \
  X(wall) X(wood) X(gate) X(door) X(up_door) X(down_door) X(left_door) X(right_door)        \
  X(wall_door) X(floor) X(gun) X(Untagged)                                                  \
  /* room entry */                                                                          \
  X(cam_switch)                                                                             \
  /* room dressing: decoration pieces, and the spawn-point room chain */                    \
  X(wall_decor) X(room_spawn) X(start_room) X(MainCamera)
// clang-format on

GC_NAME_TABLE(tags, GATECRAWL_TAGS)
