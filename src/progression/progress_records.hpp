#pragma once
// The writers of chapter results and of the experience bank. The hand-in of a chapter's
// disc is the only writer of chapter results; the bank also grows on the player's death and
// shrinks with every purchase.
#include "platform/store/settings_store.hpp"

namespace progress {

// Records chapter `chapter` as won after a run of `run_time` seconds that earned `run_exp`:
// the chapter key takes its number; the best time is replaced when this run was as fast or
// faster (the first run always counts); the best experience is replaced by this run's,
// rounded half to even, when the run earned at least the stored best.
void record_chapter_win(int chapter, float run_time, float run_exp, gc::SettingsStore& store = gc::settings());

// Adds a run's experience to the bank mirrored in `whole_exp` and stores the new bank.
// Returns the new bank (the player's new `wholeExp`).
float bank_experience(float whole_exp, float run_exp, gc::SettingsStore& store = gc::settings());

// Takes `cost` from the bank when the bank holds at least that much (an exact amount
// empties it). Returns whether it did.
bool spend_experience(float cost, gc::SettingsStore& store = gc::settings());

}  // namespace progress
