#pragma once
// Scene names that code loads or sets, each a file `assets/scenes/NAME.json`. Room scenes are
// named by a world and a room kind together ("room" + "Start" = `roomStart`): every world
// listed has a scene of every kind.
#include "common/name_table.hpp"

// clang-format off
#define GATECRAWL_SCENES(X)                                                        \
  /* the first scene: it makes the long-lived objects and starts the level */      \
  X(Boot)                                                                          \
  /* the level the first start goes to: its room controller builds the dungeon */  \
  X(Level)
#define GATECRAWL_ROOM_WORLDS(X) \
  X(room)
#define GATECRAWL_ROOM_KINDS(X) \
  X(Start) X(Empty) X(End)
// clang-format on

GC_NAME_TABLE(scenes, GATECRAWL_SCENES)
GC_NAME_TABLE(room_worlds, GATECRAWL_ROOM_WORLDS)
GC_NAME_TABLE(room_kinds, GATECRAWL_ROOM_KINDS)
