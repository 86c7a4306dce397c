/*
 * Registers the icon component with the engine; its data is in the header.
 */
#include "dungeon/minimap_room.hpp"

GC_REGISTER_COMPONENT(minimap_room);
