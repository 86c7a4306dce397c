#pragma once
// The draws of the room props (a barrel's existence, a broken prop's drop) come from a
// generator of their own, kept on the world and seeded from the run's seed when first used.
// A prop is rolled when its room starts and when something breaks it, which happens at moments
// the fight does not control; drawing those from the game's generator would re-deal every
// later draw of the run (the enemies' kinds, their shots, their drops) whenever a room gains a
// crate or a stray shot breaks a pot. Same seed, same props, as before.
#include "platform/core/random.hpp"

namespace prop_dice {

// Integer in a..b, both ends included.
int range_inclusive(int a, int b);
// Integer in [a, b): b itself is never drawn.
int range(int a, int b);

}  // namespace prop_dice
