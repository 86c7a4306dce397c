#include "progression/progress_keys.hpp"

#include <cmath>

#include "platform/core/log.hpp"

namespace progress {

std::string disc_key(int chapter) { return "discNum" + std::to_string(chapter); }
std::string disc_time_key(int chapter) { return disc_key(chapter) + "time"; }
std::string disc_exp_key(int chapter) { return disc_key(chapter) + "exp"; }
std::string unlock_key(int index) { return "unlock_" + std::to_string(index); }

int read(const IntKey& key, const gc::SettingsStore& store) { return store.get_int(key.name, key.fallback); }
float read(const FloatKey& key, const gc::SettingsStore& store) { return store.get_float(key.name, key.fallback); }
std::string read(const StringKey& key, const gc::SettingsStore& store) {
  return store.get_string(key.name, key.fallback);
}
void write(const IntKey& key, int value, gc::SettingsStore& store) { store.set_int(key.name, value); }
void write(const FloatKey& key, float value, gc::SettingsStore& store) { store.set_float(key.name, value); }
void write(const StringKey& key, const std::string& value, gc::SettingsStore& store) {
  store.set_string(key.name, value);
}

float spread_divisor(const gc::SettingsStore& store) {
  const float stored = read(damage_divisor, store);
  if (stored > 0 && std::isfinite(stored)) return stored;
  static bool warned = false;
  if (!warned) {
    warned = true;
    gc::log_warning(std::string("settings: '") + damage_divisor.name + "' holds " + std::to_string(stored) +
                    ", which cannot divide the damage spread; using " + std::to_string(damage_divisor.fallback));
  }
  return damage_divisor.fallback;
}

bool gate_unlocked(int gate, const gc::SettingsStore& store) { return store.get_int(disc_key(gate), 0) == gate; }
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
float best_time(int chapter, const gc::SettingsStore& store) { return store.get_float(disc_time_key(chapter), 0); }
float best_exp(int chapter, const gc::SettingsStore& store) { return store.get_float(disc_exp_key(chapter), 0); }

bool drop_unlocked(int index, const gc::SettingsStore& store) { return store.get_int(unlock_key(index), 0) == 1; }
bool item_bought(const std::string& item_pref, const gc::SettingsStore& store) {
  return store.get_int(item_pref, 0) > 0;
}
int potion_bonus(const std::string& pref, const gc::SettingsStore& store) { return store.get_int(pref, 0); }

}  // namespace progress
