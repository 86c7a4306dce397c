/*
 * Turns entries of the settings store into values the game can use, and builds the names of the
 * numbered keys. Ranged reads all take one path: fetch with the default, test the limits, and on
 * failure report and return the default, leaving the stored entry as it is. Chapter, unlock and
 * shop tests compare the raw integer without a report, since a value that does not match just
 * means no. Writes go straight to the store unchecked, so a value out of range shows up only when
 * it is read back.
 */
#include "progression/progress_keys.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace progress {
namespace {

// Limits for keys whose names are built or passed in at run time, and which therefore have no key
// constant to carry a range.
constexpr float kLongestBestTime = 1e7f;
constexpr float kLargestBestExp = 1e9f;
constexpr int kLargestPotionBonus = 100000;
// How much of a stored text a warning shows: enough to recognise it, never a page.
constexpr size_t kQuotedPrefix = 24;

// %g keeps six significant digits, so a limit of 1e9 appears as 1e+09 and 0.9f as 0.9.
std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string quoted_prefix(const std::string& text) {
  if (text.size() <= kQuotedPrefix) return "\"" + text + "\"";
  return "\"" + text.substr(0, kQuotedPrefix) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// Takes the value already turned to text, so floats, integers and strings share one wording, such
// as: settings: stored "dash" = 0.95 is not usable (from 0 to 0.9); using 0.
void report_unusable(UnusableValues* reports, const std::string& key, const std::string& shown,
                     const std::string& allowed, const std::string& fallback) {
  const std::string line =
      "settings: stored \"" + key + "\" = " + shown + " is not usable (" + allowed + "); using " + fallback;
  if (reports)
    reports->report(key, line);
  else
    gc::log_warning(line);
}

float checked_float(const std::string& name, float fallback, float lowest, float highest,
                    const gc::SettingsStore& store, UnusableValues* reports) {
  const float value = store.get_float(name, fallback);
  // Both limits are inclusive, and NaN or an infinity fails: a "chance"-like whole range does not
  // exist for floats.
  if (std::isfinite(value) && value >= lowest && value <= highest) return value;
  report_unusable(reports, name, number_text(value), "from " + number_text(lowest) + " to " + number_text(highest),
                  number_text(fallback));
  return fallback;
}

int checked_int(const std::string& name, int fallback, int lowest, int highest, const gc::SettingsStore& store,
                UnusableValues* reports) {
  const int value = store.get_int(name, fallback);
  if (value >= lowest && value <= highest) return value;
  report_unusable(reports, name, std::to_string(value),
                  "from " + std::to_string(lowest) + " to " + std::to_string(highest), std::to_string(fallback));
  return fallback;
}

}  // namespace

bool UnusableValues::report(const std::string& key, const std::string& line) {
  // The key alone decides: a different bad value under a key already reported stays silent.
  if (!reported_.insert(key).second) return false;
  gc::log_warning(line);
  return true;
}

UnusableValues* unusable_values() {
  gc::World* running = gc::World::current();
  return running ? &running->service<UnusableValues>() : nullptr;
}

// The time and experience keys extend this one, so changing the prefix would leave stored wins and
// records unread.
std::string disc_key(int chapter) { return "discNum" + std::to_string(chapter); }
std::string disc_time_key(int chapter) { return disc_key(chapter) + "time"; }
std::string disc_exp_key(int chapter) { return disc_key(chapter) + "exp"; }
std::string unlock_key(int index) { return "unlock_" + std::to_string(index); }

int read(const IntKey& key, const gc::SettingsStore& store, UnusableValues* reports) {
  return checked_int(key.name, key.fallback, key.lowest, key.highest, store, reports);
}
float read(const FloatKey& key, const gc::SettingsStore& store, UnusableValues* reports) {
  return checked_float(key.name, key.fallback, key.lowest, key.highest, store, reports);
}
std::string read(const StringKey& key, const gc::SettingsStore& store, UnusableValues* reports) {
  std::string value = store.get_string(key.name, key.fallback);
  // A text that is too long is replaced whole, not cut: 64 bytes of "level" pass, 65 give the
  // default.
  if (value.size() <= key.longest) return value;
  report_unusable(reports, key.name, quoted_prefix(value), "at most " + std::to_string(key.longest) + " bytes",
                  "\"" + std::string(key.fallback) + "\"");
  return key.fallback;
}
void write(const IntKey& key, int value, gc::SettingsStore& store) { store.set_int(key.name, value); }
void write(const FloatKey& key, float value, gc::SettingsStore& store) { store.set_float(key.name, value); }
void write(const StringKey& key, const std::string& value, gc::SettingsStore& store) {
  store.set_string(key.name, value);
}

float spread_divisor(const gc::SettingsStore& store, UnusableValues* reports) {
  return read(damage_divisor, store, reports);
}

bool gate_unlocked(int gate, const gc::SettingsStore& store) { return store.get_int(disc_key(gate), 0) == gate; }
// The same test as gate_unlocked(gate + 1): "discNum3" holding 3 completes gate 2 and opens gate
// 3.
bool gate_completed(int gate, const gc::SettingsStore& store) {
  return store.get_int(disc_key(gate + 1), 0) == gate + 1;
}
bool chapter_won(int chapter, const gc::SettingsStore& store) {
  // Read with -1 rather than 0: the same answer for every real chapter, and an absent
  // "discNum0" does not count the tutorial as won.
  return store.get_int(disc_key(chapter), tutorial_unplayed) == chapter;
}
bool tutorial_pending(const gc::SettingsStore& store) {
  return store.get_int(disc_key(tutorial_chapter), tutorial_unplayed) != tutorial_chapter;
}
// An absent record gives 0 without a warning, so 0 must be taken as no record, not as the fastest
// run.
float best_time(int chapter, const gc::SettingsStore& store, UnusableValues* reports) {
  return checked_float(disc_time_key(chapter), 0, 0, kLongestBestTime, store, reports);
}
float best_exp(int chapter, const gc::SettingsStore& store, UnusableValues* reports) {
  return checked_float(disc_exp_key(chapter), 0, 0, kLargestBestExp, store, reports);
}

// Only exactly 1 counts here, while item_bought takes anything above 0: a stored 2 is bought, but
// unlocks no drop.
bool drop_unlocked(int index, const gc::SettingsStore& store) { return store.get_int(unlock_key(index), 0) == 1; }
bool item_bought(const std::string& item_pref, const gc::SettingsStore& store) {
  return store.get_int(item_pref, 0) > 0;
}
int potion_bonus(const std::string& pref, const gc::SettingsStore& store, UnusableValues* reports) {
  return checked_int(pref, 0, 0, kLargestPotionBonus, store, reports);
}

}  // namespace progress
