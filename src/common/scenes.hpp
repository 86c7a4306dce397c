#pragma once
// Scene names that code loads or sets, each a file `assets/scenes/NAME.json`. Room scenes are
// named by a world and a room kind together ("room" + "Start" = `roomStart`): every world
// listed has a scene of every kind.
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_SCENES(X)                                                        \
  /* the first scene: the long-lived objects and the hub */                       \
  X(Boot)                                                                          \
  /* the hub a run returns to: the first scene without the long-lived objects */   \
  X(SpawnWithout)                                                                  \
  /* the first scene's long-lived objects with chapter 1's gate under the avatar:   \
     straight into the first level, for play-through scripts and development */    \
  X(LevelStart)                                                                    \
  /* played before the hub until its disc is handed in */                          \
  X(Tutorial)                                                                      \
  /* a chapter's level: its room controller builds the dungeon of the chapter the  \
     gate wrote on the banner */                                                   \
  X(Level)
#define GATECRAWL_ROOM_WORLDS(X) \
  X(room)
#define GATECRAWL_ROOM_KINDS(X) \
  X(Start) X(Empty) X(End)
// clang-format on

GC_NAME_TABLE(scenes, GATECRAWL_SCENES)
GC_NAME_TABLE(room_worlds, GATECRAWL_ROOM_WORLDS)
GC_NAME_TABLE(room_kinds, GATECRAWL_ROOM_KINDS)
