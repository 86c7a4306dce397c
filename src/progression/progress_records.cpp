#include "progression/progress_records.hpp"

#include <cmath>

#include "progression/progress_keys.hpp"

namespace progress {

void record_chapter_win(int chapter, float run_time, float run_exp, gc::SettingsStore& store) {
  store.set_int(disc_key(chapter), chapter);
  // The current time is the default: a chapter's first win always records its time.
  if (run_time <= store.get_float(disc_time_key(chapter), run_time)) store.set_float(disc_time_key(chapter), run_time);
  if (run_exp >= store.get_float(disc_exp_key(chapter), 0))
    // nearbyint rounds halves to even like the game's whole-number rounding, and stays a
    // float so no experience is too large to store.
    store.set_float(disc_exp_key(chapter), std::nearbyint(run_exp));
}

float bank_experience(float whole_exp, float run_exp, gc::SettingsStore& store) {
  const float bank = whole_exp + run_exp;
  write(experience_bank, bank, store);
  return bank;
}

bool spend_experience(float cost, gc::SettingsStore& store) {
  const float bank = store.get_float(experience_bank.name, 0);  // the purchase passes no default
  if (!(bank >= cost)) return false;
  write(experience_bank, bank - cost, store);
  return true;
}

}  // namespace progress
