/*
 * Checks how saved progress is read, written and defaulted through typed keys. Most tests fill a
 * gc::SettingsStore of their own and pass it in, so none depends on another. Those about bad
 * values also pass an UnusableValues, which remembers the keys already warned about, and count the
 * warnings with a gc::LogCapture. Two tests walk fixed_keys with std::visit against hand-written
 * tables, so a new number key needs a row in both tables and a new string key a row in the first.
 * The last two tests name no store and work on that of the live gc::World.
 */
#include "progression/progress_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace progress {
namespace {

// What a player with no stored progress gets, written out by hand from the key table.
struct Expected {
  // One of "int", "float" or "string", matched against the key type that std::visit finds.
  const char* type;
  // Kept as text so that one map can hold defaults of three types; number defaults are turned into
  // text before the comparison.
  std::string fallback;
};
const std::map<std::string, Expected> documented_fixed_keys{
    {"player_exp", {"float", "0"}},
    {"sounds", {"int", "0"}},
    {"music", {"int", "0"}},
    {"level", {"string", "room"}},
    {"health", {"float", "100"}},
    {"shield", {"float", "0"}},
    {"dash", {"float", "0"}},
    {"reload", {"float", "0"}},
    {"dev", {"float", "10"}},
    {"exp", {"float", "0"}},
    {"chance", {"int", "70"}},
    {"backpack_size", {"int", "1"}},
    {"highscoreTable", {"string", ""}},
};

// Cuts the fraction so that 100.0f gives "100" as in the table, where std::to_string on the float
// would give "100.000000". It suits whole defaults only: 0.5 would come out as "0".
std::string number_text(float v) { return std::to_string(static_cast<int>(v)); }

// Compares the two lists in both directions: each key in the code's table must be documented and
// appear once, and the final size check catches a documented key that the table lacks.
TEST(ProgressKeys, TheTableListsEveryFixedKeyWithItsTypeAndDefault) {
  gc::SettingsStore fresh;
  std::set<std::string> seen;
  for (const AnyKey& key : fixed_keys) {
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          SCOPED_TRACE(k.name);
          EXPECT_TRUE(seen.insert(k.name).second) << "listed twice";
          auto doc = documented_fixed_keys.find(k.name);
          // Guards the use of doc below. A failed ASSERT returns from the lambda only, so the walk
          // goes on to the next key.
          ASSERT_NE(doc, documented_fixed_keys.end()) << "not a documented key";
          // The choice must be made at compile time: read gives a different type for each kind of
          // key, and std::to_string would not compile for a string.
          if constexpr (std::is_same_v<K, IntKey>) {
            EXPECT_STREQ(doc->second.type, "int");
            EXPECT_EQ(std::to_string(read(k, fresh)), doc->second.fallback);
          } else if constexpr (std::is_same_v<K, FloatKey>) {
            EXPECT_STREQ(doc->second.type, "float");
            EXPECT_EQ(number_text(read(k, fresh)), doc->second.fallback);
          } else {
            EXPECT_STREQ(doc->second.type, "string");
            EXPECT_EQ(read(k, fresh), doc->second.fallback);
          }
        },
        key);
  }
  EXPECT_EQ(seen.size(), documented_fixed_keys.size());
}

// Reads back by literal name as well as by key, because a round trip through the key alone would
// still pass if its name changed. The names differ from the identifiers: max_health lies under
// "health" and room_prefix under "level".
TEST(ProgressKeys, TypedWritesLandUnderTheKeyName) {
  gc::SettingsStore store;
  write(backpack_size, 3, store);
  write(max_health, 140.0f, store);
  write(room_prefix, "crypt", store);
  EXPECT_EQ(store.get_int("backpack_size", 0), 3);
  EXPECT_EQ(store.get_float("health", 0), 140.0f);
  EXPECT_EQ(store.get_string("level", ""), "crypt");
  EXPECT_EQ(read(backpack_size, store), 3);
  EXPECT_EQ(read(max_health, store), 140.0f);
  EXPECT_EQ(read(room_prefix, store), "crypt");
}

// Saved values are found by these exact names, so a changed format would lose them. The two-digit
// cases show that the number is written whole, without padding.
TEST(ProgressKeys, NumberedKeyNamesArePlainDecimal) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {disc_key(0), "discNum0"},          {disc_key(3), "discNum3"},        {disc_key(10), "discNum10"},
      {disc_time_key(3), "discNum3time"}, {disc_exp_key(3), "discNum3exp"}, {disc_time_key(12), "discNum12time"},
      {unlock_key(0), "unlock_0"},        {unlock_key(3), "unlock_3"},      {unlock_key(21), "unlock_21"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(ProgressKeys, AFreshStoreSendsToTheTutorialAndOpensOnlyGateZero) {
  gc::SettingsStore fresh;
  EXPECT_TRUE(tutorial_pending(fresh));
  // Chapter 0 is won by a stored 0, so an absent disc number must not be read as 0.
  EXPECT_FALSE(chapter_won(0, fresh));
  EXPECT_TRUE(gate_unlocked(0, fresh));
  for (int gate = 1; gate < 8; ++gate) EXPECT_FALSE(gate_unlocked(gate, fresh)) << gate;
  for (int gate = 0; gate < 8; ++gate) EXPECT_FALSE(gate_completed(gate, fresh)) << gate;
  for (int chapter = 1; chapter <= 7; ++chapter) EXPECT_FALSE(chapter_won(chapter, fresh)) << chapter;
  EXPECT_EQ(best_time(1, fresh), 0.0f);
  EXPECT_EQ(best_exp(1, fresh), 0.0f);
  EXPECT_FALSE(drop_unlocked(0, fresh));
  EXPECT_FALSE(item_bought("shotgun_item", fresh));
  EXPECT_EQ(potion_bonus("health_potion_bonus", fresh), 0);
}

// A chapter counts as won when its disc number equals the chapter's own number: 0 under discNum0
// and 1 under discNum1 do, 5 under discNum2 does not.
TEST(ProgressKeys, ChapterTestsFollowTheStoredDiscNumbers) {
  gc::SettingsStore store;
  store.set_int("discNum0", 0);
  store.set_int("discNum1", 1);
  store.set_int("discNum2", 5);  // a value of another shape: not won
  EXPECT_FALSE(tutorial_pending(store));
  EXPECT_TRUE(chapter_won(0, store));
  EXPECT_TRUE(chapter_won(1, store));
  EXPECT_FALSE(chapter_won(2, store));
  EXPECT_TRUE(gate_completed(0, store));  // gate 0 leads to chapter 1
  EXPECT_TRUE(gate_unlocked(1, store));
  EXPECT_FALSE(gate_completed(1, store));
  EXPECT_FALSE(gate_unlocked(2, store));

  store.set_int("discNum0", 1);  // anything but 0 still means the tutorial is to do
  EXPECT_TRUE(tutorial_pending(store));
}

TEST(ProgressKeys, SceneNamedKeysReadTheirOwnTests) {
  gc::SettingsStore store;
  store.set_int("unlock_2", 1);
  store.set_int("unlock_3", 2);  // only exactly 1 unlocks a drop
  store.set_int("shotgun_item", 1);
  store.set_int("hp_bonus", 15);
  EXPECT_TRUE(drop_unlocked(2, store));
  EXPECT_FALSE(drop_unlocked(3, store));
  EXPECT_TRUE(item_bought("shotgun_item", store));
  EXPECT_EQ(potion_bonus("hp_bonus", store), 15);
}

TEST(ProgressKeys, ASpreadDivisorThatCannotDivideReadsAsTheDefault) {
  gc::SettingsStore store;
  UnusableValues reports;
  EXPECT_EQ(spread_divisor(store, &reports), 10.0f);
  store.set_float("dev", 4.0f);
  EXPECT_EQ(spread_divisor(store, &reports), 4.0f);
  gc::LogCapture log;
  // The expected result is the default 10, not the usable 4 read just before.
  for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::infinity()}) {
    store.set_float("dev", bad);
    EXPECT_EQ(spread_divisor(store, &reports), 10.0f) << bad;
  }
  EXPECT_EQ(log.count("\"dev\""), 1);  // one line per run, however often hits land
}

// A stored value for every fixed key: one the game uses as it is, and ones it cannot use.
struct RangeCase {
  const char* key;
  double usable;
  // Rows for int keys must hold finite values that fit an int, since the test casts them and an
  // out-of-range cast is undefined. INFINITY and NAN belong to float keys only.
  std::vector<double> unusable;
};
const RangeCase range_cases[] = {
    {"player_exp", 1250, {-1, 2e9, INFINITY, NAN}},
    {"sounds", 1, {2, -1}},
    {"music", 1, {7, -3}},
    {"health", 140, {0, -5, 1e9, INFINITY}},
    {"shield", 30, {-1, 1e9, 3.4e38, NAN}},
    {"dash", 0.5, {-0.1, 0.95, 1, 1.5}},
    {"reload", 0.25, {-0.5, 1, 1e6}},
    {"dev", 4, {0, -2, 1e-9, INFINITY}},
    {"exp", 0.5, {-0.5, 1e6}},
    {"chance", -1, {}},  // every whole number means something
    {"backpack_size", 3, {0, -4, 1000000000}},
};

TEST(ProgressKeys, EveryNumberKeyFallsBackFromAnUnusableValueWithOneWarning) {
  std::set<std::string> covered;
  for (const RangeCase& c : range_cases) covered.insert(c.key);
  for (const AnyKey& key : fixed_keys) {
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          // Text keys have no numeric range; their limit is on length and has its own test.
          if constexpr (!std::is_same_v<K, StringKey>) {
            EXPECT_TRUE(covered.count(k.name)) << k.name << " has no case";
          }
        },
        key);
  }
  for (const AnyKey& key : fixed_keys) {
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (!std::is_same_v<K, StringKey>) {
            const RangeCase& c = *std::find_if(std::begin(range_cases), std::end(range_cases),
                                               [&](const RangeCase& r) { return std::string(r.key) == k.name; });
            SCOPED_TRACE(k.name);
            // New for each key, so that the counts below belong to this key alone.
            gc::SettingsStore store;
            UnusableValues reports;
            gc::LogCapture log;
            // Stores the value in the key's own type. The other type would bring up the wrong-type
            // warning instead of the range check.
            auto put = [&](double v) {
              if constexpr (std::is_same_v<K, IntKey>)
                store.set_int(k.name, static_cast<int>(v));
              else
                store.set_float(k.name, static_cast<float>(v));
            };
            put(c.usable);
            EXPECT_EQ(read(k, store, &reports), static_cast<decltype(k.fallback)>(c.usable));
            for (double bad : c.unusable) {
              put(bad);
              EXPECT_EQ(read(k, store, &reports), k.fallback) << bad;
              // Read again to show that the fallback still comes once the warning is spent:
              // player_exp has four bad values, so eight reads but one line.
              EXPECT_EQ(read(k, store, &reports), k.fallback) << bad;
            }
            // Stops after the key's name, so it matches whichever bad value the line quotes.
            const std::string line = std::string("settings: stored \"") + k.name + "\"";
            EXPECT_EQ(log.count(line), c.unusable.empty() ? 0 : 1);
            // The memory is the reports object's: a new run reports the key again.
            if (!c.unusable.empty()) {
              // The store still holds the last bad value, so a fresh reports object brings the
              // count from 1 to 2.
              UnusableValues next_run;
              EXPECT_EQ(read(k, store, &next_run), k.fallback);
              EXPECT_EQ(log.count(line), 2);
            }
          }
        },
        key);
  }
}

// Nothing is converted: the text "9" does not become a backpack of 9 but gives the default 1.
// These warnings put the key in single quotes, unlike the double quotes of the range warnings.
TEST(ProgressKeys, AValueOfTheWrongTypeReadsAsTheDefault) {
  gc::SettingsStore store;
  UnusableValues reports;
  gc::LogCapture log;
  store.set_string("health", "lots");
  store.set_float("level", 3.5f);
  store.set_string("backpack_size", "9");
  EXPECT_EQ(read(max_health, store, &reports), 100.0f);
  EXPECT_EQ(read(room_prefix, store, &reports), "room");
  EXPECT_EQ(read(backpack_size, store, &reports), 1);
  EXPECT_EQ(log.count("'health'"), 1);
  EXPECT_EQ(log.count("'level'"), 1);
  EXPECT_EQ(log.count("'backpack_size'"), 1);
}

TEST(ProgressKeys, AnOverlongTextFallsBackAndIsQuotedOnlyByItsStart) {
  gc::SettingsStore store;
  UnusableValues reports;
  gc::LogCapture log;
  store.set_string("level", "crypt");
  EXPECT_EQ(read(room_prefix, store, &reports), "crypt");
  // 10 letters and 10000 x's make the 10010 bytes that the warning must state; the distinct start
  // shows which part is quoted.
  const std::string page = "abcdefghij" + std::string(10000, 'x');
  store.set_string("level", page);
  store.set_string("highscoreTable", std::string(70000, '['));
  EXPECT_EQ(read(room_prefix, store, &reports), "room");
  EXPECT_EQ(read(highscore_table, store, &reports), "");
  ASSERT_EQ(log.lines().size(), 2u);
  for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 200u) << line;
  EXPECT_NE(log.lines()[0].find("\"abcdefghij"), std::string::npos);
  EXPECT_NE(log.lines()[0].find("10010 bytes"), std::string::npos);
}

TEST(ProgressKeys, RecordsAndPotionBonusesFallBackFromUnusableValues) {
  gc::SettingsStore store;
  UnusableValues reports;
  gc::LogCapture log;
  store.set_float(disc_time_key(2), 95.5f);
  store.set_float(disc_exp_key(2), 40);
  store.set_int("hp_bonus", 15);
  EXPECT_EQ(best_time(2, store, &reports), 95.5f);
  EXPECT_EQ(best_exp(2, store, &reports), 40.0f);
  EXPECT_EQ(potion_bonus("hp_bonus", store, &reports), 15);
  store.set_float(disc_time_key(2), -3);
  store.set_float(disc_exp_key(2), std::numeric_limits<float>::infinity());
  store.set_int("hp_bonus", -50);
  store.set_int("sp_bonus", 2000000000);
  EXPECT_EQ(best_time(2, store, &reports), 0.0f);
  EXPECT_EQ(best_exp(2, store, &reports), 0.0f);
  EXPECT_EQ(potion_bonus("hp_bonus", store, &reports), 0);
  EXPECT_EQ(potion_bonus("sp_bonus", store, &reports), 0);
  // One line for each of the four bad values, as they lie under four different keys; the usable
  // reads above added none.
  EXPECT_EQ(log.lines().size(), 4u);
}

// With no reports object passed, the world keeps the memory: three reads in one world give one
// line, and a second world reports the key again. The log is opened outside both, so its count
// runs on to 2.
TEST(ProgressKeys, TheRunningWorldRemembersWhatItReported) {
  gc::LogCapture log;
  {
    // Scoped so that this world is gone before the next one is made, and gc::settings() then means
    // the later world's store.
    gc::World world;
    gc::settings().set_float("shield", 1e9f);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(read(start_shield), 0.0f);
    EXPECT_EQ(log.count("\"shield\" = 1e+09"), 1);
  }
  gc::World later;
  gc::settings().set_float("shield", -1);
  EXPECT_EQ(read(start_shield), 0.0f);
  EXPECT_EQ(log.count("\"shield\""), 2);
}

// Crosses the two ways in: a raw set is read through the key, then a write through the key is read
// raw, so both must reach the same store.
TEST(ProgressKeys, ShorthandsUseTheRunningGamesStore) {
  gc::World world;
  gc::settings().set_int("backpack_size", 4);
  EXPECT_EQ(read(backpack_size), 4);
  write(backpack_size, 1);
  EXPECT_EQ(gc::settings().get_int("backpack_size", 0), 1);
  gc::settings().remove("backpack_size");
}

}  // namespace
}  // namespace progress
