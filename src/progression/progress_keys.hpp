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
// potion bonus keys (int, default 0). Skill nodes usually point at the fixed keys above.
//
// Nothing is ever deleted; every write reaches the file at the moment of the call.
#include <array>
#include <string>
#include <variant>

#include "platform/store/settings_store.hpp"

namespace progress {

// A fixed key with the default that every reader of it passes.
struct IntKey {
  const char* name;
  int fallback;
};
struct FloatKey {
  const char* name;
  float fallback;
};
struct StringKey {
  const char* name;
  const char* fallback;
};

inline constexpr FloatKey experience_bank{"player_exp", 0.0f};
inline constexpr IntKey sounds_muted{"sounds", 0};
inline constexpr IntKey music_on{"music", 0};
inline constexpr StringKey room_prefix{"level", "room"};
inline constexpr FloatKey max_health{"health", 100.0f};
inline constexpr FloatKey start_shield{"shield", 0.0f};
inline constexpr FloatKey dash_cut{"dash", 0.0f};
inline constexpr FloatKey reload_cut{"reload", 0.0f};
inline constexpr FloatKey damage_divisor{"dev", 10.0f};
inline constexpr FloatKey orb_bonus{"exp", 0.0f};
inline constexpr IntKey drop_threshold{"chance", 70};
inline constexpr IntKey backpack_size{"backpack_size", 1};
inline constexpr StringKey highscore_table{"highscoreTable", ""};

using AnyKey = std::variant<IntKey, FloatKey, StringKey>;
// The fixed keys, for tools and tests that walk them all.
inline constexpr std::array<AnyKey, 13> fixed_keys{
    experience_bank, sounds_muted, music_on,       room_prefix,  max_health,
    start_shield,    dash_cut,     reload_cut,     damage_divisor, orb_bonus,
    drop_threshold,  backpack_size, highscore_table};

// ---- keys built from numbers ---------------------------------------------------------
inline constexpr int tutorial_chapter = 0;
// "discNum0" is read with -1 so that a fresh store sends the player to the tutorial.
inline constexpr int tutorial_unplayed = -1;

std::string disc_key(int chapter);       // "discNum3"
std::string disc_time_key(int chapter);  // "discNum3time"
std::string disc_exp_key(int chapter);   // "discNum3exp"
std::string unlock_key(int index);       // "unlock_3"

// ---- typed reads and writes of the fixed keys ------------------------------------------
int read(const IntKey& key, const gc::SettingsStore& store = gc::settings());
float read(const FloatKey& key, const gc::SettingsStore& store = gc::settings());
std::string read(const StringKey& key, const gc::SettingsStore& store = gc::settings());
void write(const IntKey& key, int value, gc::SettingsStore& store = gc::settings());
void write(const FloatKey& key, float value, gc::SettingsStore& store = gc::settings());
void write(const StringKey& key, const std::string& value, gc::SettingsStore& store = gc::settings());

// "dev" divides the damage spread; a stored 0, a negative or an endless value would make the
// spread meaningless (a division by zero), so such a value reads as the default 10, with one
// warning line per run.
float spread_divisor(const gc::SettingsStore& store = gc::settings());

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
// Best records of a chapter, 0 while it has none.
float best_time(int chapter, const gc::SettingsStore& store = gc::settings());
float best_exp(int chapter, const gc::SettingsStore& store = gc::settings());

// ---- keys named in the scenes -----------------------------------------------------------
// Item i of a prop's drop list has been unlocked in the shop.
bool drop_unlocked(int index, const gc::SettingsStore& store = gc::settings());
// A shop item whose key is `item_pref` has been bought.
bool item_bought(const std::string& item_pref, const gc::SettingsStore& store = gc::settings());
// Bonus points of a potion whose bonus key is `pref` (`healthpref` or `shieldpref`).
int potion_bonus(const std::string& pref, const gc::SettingsStore& store = gc::settings());

}  // namespace progress
