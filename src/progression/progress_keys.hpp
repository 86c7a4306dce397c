#pragma once
// Every key the game keeps between launches, in one place: its name, its type and the
// default its readers pass. Game code names keys through this file, never by a literal.
//
// Fixed keys (below, with their defaults):
//   "player_exp"     float  the experience bank
//   "sounds"         int    1 = sound effects muted; 0 or absent = on
//   "music"          int    1 = music on; 0 or absent = off (the opposite sense of "sounds")
//   "level"          string prefix of every room scene name
//   "health"         float  the player's maximum health
//   "shield"         float  the player's shield at creation and after a skill purchase
//   "dash"           float  fraction cut from the dash cool-down
//   "reload"         float  fraction cut from the reload time
//   "dev"            float  divisor of the damage spread of a hit on an enemy
//   "exp"            float  experience bonus per orb, as a fraction of the orb's value
//   "chance"         int    drop threshold: a roll r in 0..99 drops only when r > chance
//   "backpack_size"  int    number of backpack slots
//   "highscoreTable" string the sample high-score table's JSON text
//
// Keys built from numbers (helpers below; the number is plain decimal, no leading zeros):
//   "discNum" + N          int    chapter N is won when it holds N (0 is the tutorial)
//   "discNum" + N + "time" float  best (lowest) run time of chapter N, in seconds
//   "discNum" + N + "exp"  float  best run experience of chapter N, a whole number
//   "unlock_" + i          int    1 = item i of a prop's drop list may drop
//
// Keys named in the scenes (`item_pref`, `skill_pref`, `healthpref`, `shieldpref`): a shop
// item's key (int, > 0 = bought), a skill's level value (int or float by the node), and the
// potion bonus keys (int, default 0, at most 100000). Skill nodes usually point at the fixed
// keys above.
//
// Nothing is ever deleted; every write reaches the file at the moment of the call.
//
// Reading back: a value of the wrong type already reads as the default in the store (one
// warning per key). On top of that every key here has the range of values the game can use;
// a stored value outside it (a shield of 1e9, a negative maximum health, a dash cut that
// leaves no cool-down, a room prefix a page long) reads as the key's default, with one
// warning line per key per run that quotes at most a short prefix of the value.
#include <array>
#include <cfloat>
#include <climits>
#include <cstddef>
#include <set>
#include <string>
#include <variant>

#include "common/scenes.hpp"
#include "platform/store/settings_store.hpp"

namespace progress {

// A fixed key with the default that every reader of it passes and the values it may hold
// (inclusive; a float must also be finite).
struct IntKey {
  const char* name;
  int fallback;
  int lowest = INT_MIN;
  int highest = INT_MAX;
};
struct FloatKey {
  const char* name;
  float fallback;
  float lowest = -FLT_MAX;
  float highest = FLT_MAX;
};
struct StringKey {
  const char* name;
  const char* fallback;
  size_t longest = 4096;  // bytes
};

// Why each bound: the game breaks, not merely plays differently, past it.
//   player_exp      [0, 1e9]     a purchase never leaves the bank below 0; past 1e9 a float
//                                cannot count single points any more
//   sounds, music   {0, 1}       switches
//   level           64 bytes     a scene name prefix (the room controller checks its letters)
//   health          [1, 1e6]     0 or less is an avatar dead on arrival
//   shield          [0, 1e6]     negative shields heal on every hit
//   dash, reload    [0, 0.9]     a cut of the whole cool-down or reload leaves none at all
//   dev             [0.01, 1e6]  divides the damage spread; near 0 the spread overflows
//   exp             [0, 100]     an orb's bonus; below 0 orbs take experience away
//   chance          any int      every value means something (<= -1 always drops, >= 99 never)
//   backpack_size   [1, 16]      the slots the HUD row can hold
//   highscoreTable  64 KiB       JSON text no game code reads
//   discNum + N     any int      only N counts as won; anything else is simply not won
//   ... + "time"    [0, 1e7]     seconds; a negative best time could never be beaten
//   ... + "exp"     [0, 1e9]     like the bank
inline constexpr FloatKey experience_bank{"player_exp", 0.0f, 0.0f, 1e9f};
inline constexpr IntKey sounds_muted{"sounds", 0, 0, 1};
inline constexpr IntKey music_on{"music", 0, 0, 1};
inline constexpr StringKey room_prefix{"level", room_worlds::room, 64};
inline constexpr FloatKey max_health{"health", 100.0f, 1.0f, 1e6f};
inline constexpr FloatKey start_shield{"shield", 0.0f, 0.0f, 1e6f};
inline constexpr FloatKey dash_cut{"dash", 0.0f, 0.0f, 0.9f};
inline constexpr FloatKey reload_cut{"reload", 0.0f, 0.0f, 0.9f};
inline constexpr FloatKey damage_divisor{"dev", 10.0f, 0.01f, 1e6f};
inline constexpr FloatKey orb_bonus{"exp", 0.0f, 0.0f, 100.0f};
inline constexpr IntKey drop_threshold{"chance", 70};
inline constexpr IntKey backpack_size{"backpack_size", 1, 1, 16};
inline constexpr StringKey highscore_table{"highscoreTable", "", 65536};

using AnyKey = std::variant<IntKey, FloatKey, StringKey>;
// The fixed keys, for tools and tests that walk them all.
inline constexpr std::array<AnyKey, 13> fixed_keys{
    experience_bank, sounds_muted,   music_on,  room_prefix,    max_health,    start_shield,   dash_cut,
    reload_cut,      damage_divisor, orb_bonus, drop_threshold, backpack_size, highscore_table};

// The keys already reported as holding an unusable value, so that a value read every frame
// warns once. The running world keeps one (a service), so each run and each test world
// starts with nothing reported.
class UnusableValues {
 public:
  // Logs `line` unless `key` has been reported before; true when it logged.
  bool report(const std::string& key, const std::string& line);

 private:
  std::set<std::string> reported_;
};
// The running world's; null outside any world (then every unusable read warns).
UnusableValues* unusable_values();

// ---- keys built from numbers ---------------------------------------------------------
inline constexpr int tutorial_chapter = 0;
// "discNum0" is read with -1 so that a fresh store sends the player to the tutorial.
inline constexpr int tutorial_unplayed = -1;

std::string disc_key(int chapter);       // "discNum3"
std::string disc_time_key(int chapter);  // "discNum3time"
std::string disc_exp_key(int chapter);   // "discNum3exp"
std::string unlock_key(int index);       // "unlock_3"

// ---- typed reads and writes of the fixed keys ------------------------------------------
// A read gives the stored value when it lies in the key's range, else the key's default.
int read(const IntKey& key, const gc::SettingsStore& store = gc::settings(),
         UnusableValues* reports = unusable_values());
float read(const FloatKey& key, const gc::SettingsStore& store = gc::settings(),
           UnusableValues* reports = unusable_values());
std::string read(const StringKey& key, const gc::SettingsStore& store = gc::settings(),
                 UnusableValues* reports = unusable_values());
void write(const IntKey& key, int value, gc::SettingsStore& store = gc::settings());
void write(const FloatKey& key, float value, gc::SettingsStore& store = gc::settings());
void write(const StringKey& key, const std::string& value, gc::SettingsStore& store = gc::settings());

// "dev" divides the damage spread: read(damage_divisor), so a stored 0, a negative or an
// endless value reads as the default 10.
float spread_divisor(const gc::SettingsStore& store = gc::settings(), UnusableValues* reports = unusable_values());

// ---- the chapter tests, each with the default its reader passes --------------------------
// Gate g (leading to chapter g + 1) is open when chapter g is won; "discNum0" is read with
// default 0 here, so gate 0 is always open.
bool gate_unlocked(int gate, const gc::SettingsStore& store = gc::settings());
// Gate g's own chapter, g + 1, is won.
bool gate_completed(int gate, const gc::SettingsStore& store = gc::settings());
// Chapter n is won (its disc shows on the gramophone shelf); for 0, the tutorial is done.
bool chapter_won(int chapter, const gc::SettingsStore& store = gc::settings());
// The tutorial's disc has not been handed in yet ("discNum0", default -1, is not 0).
bool tutorial_pending(const gc::SettingsStore& store = gc::settings());
// Best records of a chapter, 0 while it has none (and for a negative or endless record).
float best_time(int chapter, const gc::SettingsStore& store = gc::settings(),
                UnusableValues* reports = unusable_values());
float best_exp(int chapter, const gc::SettingsStore& store = gc::settings(),
               UnusableValues* reports = unusable_values());

// ---- keys named in the scenes -----------------------------------------------------------
// Item i of a prop's drop list has been unlocked in the shop.
bool drop_unlocked(int index, const gc::SettingsStore& store = gc::settings());
// A shop item whose key is `item_pref` has been bought.
bool item_bought(const std::string& item_pref, const gc::SettingsStore& store = gc::settings());
// Bonus points of a potion whose bonus key is `pref` (`healthpref` or `shieldpref`), in
// [0, 100000]: a negative bonus would make a health potion a poison.
int potion_bonus(const std::string& pref, const gc::SettingsStore& store = gc::settings(),
                 UnusableValues* reports = unusable_values());

}  // namespace progress
