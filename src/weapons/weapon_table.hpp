#pragma once
// What is fixed per catalogue index rather than set in the scene: the sound of a shot, the
// shell casing, the muzzle flash and lights, the blaster's reload and the throwables. The
// scene's catalogue lists its weapons in this order.
namespace weapon_table {

inline constexpr int kBlaster = 3;

// The sound a shot plays through the registry; "" from index 12 on (the registry is still
// asked, and finds nothing).
const char* shot_sound(int index);
// Cartridge weapons eject one shell casing per shot.
bool ejects_casing(int index);
// Thrown rather than fired: a shot empties the hand.
bool is_throwable(int index);
// Fires with the muzzle flash and the three lights (every index but the blaster and the
// throwables; the blaster has an emitter of its own).
bool flashes(int index);
// Reloads to a full magazine without touching the reserve.
bool refills_without_reserve(int index);

}  // namespace weapon_table
