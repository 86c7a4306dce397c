/*
 * Answers questions about a weapon from its index alone. Sound and casing come from a constant
 * table behind a bounds check, while the other answers compare the index with fixed numbers and
 * never look at the table.
 */
#include "weapons/weapon_table.hpp"

#include <array>

#include "common/sounds.hpp"

namespace weapon_table {
namespace {

struct Row {
  const char* sound;
  bool casing;
};
// Index:             sound                  casing
constexpr std::array<Row, 12> kRows{{
    {sounds::pistol2_sound, true},   // 0 pistol
    {sounds::ak_sound, true},        // 1 assault rifle
    {sounds::shotgun_sound, true},   // 2 shotgun
    {sounds::blaster_sound, false},  // 3 blaster
    {sounds::throw2, false},         // 4 throwable
    {sounds::throw1, false},         // 5 throwable
    {sounds::throw3, false},         // 6 throwable
    {sounds::sniper_sound, true},    // 7 sniper rifle
    {sounds::bazooka_sound, false},  // 8 rocket launcher
    {sounds::ak_sound, true},        // 9 second automatic rifle
    {sounds::bamboo_sound, false},   // 10 dart gun
    {sounds::deagle2_sound, true},   // 11 heavy pistol
}};

// Keeps negative indexes out as well, which would read before the array.
bool in_table(int index) { return index >= 0 && index < static_cast<int>(kRows.size()); }

}  // namespace

const char* shot_sound(int index) { return in_table(index) ? kRows[index].sound : ""; }
bool ejects_casing(int index) { return in_table(index) && kRows[index].casing; }
// These bounds mirror the throwable rows 4 to 6 above; reordering the rows means changing them
// here and in flashes().
bool is_throwable(int index) { return index >= 4 && index <= 6; }
// Leaves out 3 to 6 only, so an index outside the table, such as 12, still gives true.
bool flashes(int index) { return index < kBlaster || index > 6; }
bool refills_without_reserve(int index) { return index == kBlaster; }

}  // namespace weapon_table
