/*
 * Converts between stored settings and PlayerOptions. Reading starts from the struct's defaults
 * and replaces an out-of-range value with its fallback rather than the nearest limit. Writing is
 * split into groups that store the current fields unchecked, so a bad value is only caught at the
 * next read.
 */
#include "platform/store/player_options.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {

std::string option_keys::bind_key(const char* action_id) { return std::string("bind_key_") + action_id; }
std::string option_keys::bind_pad(const char* action_id) { return std::string("bind_pad_") + action_id; }

namespace {

// The store already turns a value of the wrong type into the default (with its own warning);
// this adds the range.
float read_fraction(const SettingsStore& store, const char* key, float fallback) {
  const float v = store.get_float(key, fallback);
  if (std::isfinite(v) && v >= 0 && v <= 1) return v;
  log_warning(std::string("settings: \"") + key + "\" holds " + std::to_string(v) + ", not 0 to 1; using " +
              std::to_string(fallback));
  return fallback;
}

// Both limits are allowed. For an absent key the store hands back `fallback`, which passes the
// same check, so it must lie within the limits or a missing key would warn.
int read_int(const SettingsStore& store, const char* key, int fallback, int lowest, int highest) {
  const int v = store.get_int(key, fallback);
  if (v >= lowest && v <= highest) return v;
  log_warning(std::string("settings: \"") + key + "\" holds " + std::to_string(v) + ", not " + std::to_string(lowest) +
              " to " + std::to_string(highest) + "; using " + std::to_string(fallback));
  return fallback;
}

constexpr int kFarthest = 32768;  // window coordinates beyond any desktop
constexpr int kLargest = 16384;

}  // namespace

PlayerOptions PlayerOptions::read(const SettingsStore& store) {
  PlayerOptions o;
  o.music_volume = read_fraction(store, option_keys::music_volume, 1);
  o.sound_volume = read_fraction(store, option_keys::sound_volume, 1);
  o.shake_strength = read_fraction(store, option_keys::shake_strength, 1);
  o.fullscreen = read_int(store, option_keys::fullscreen, 0, 0, 1) == 1;
  o.integer_scale = read_int(store, option_keys::scale_mode, 0, 0, 1) == 0;
  if (store.has_key(option_keys::window_w)) {
    o.window.x = read_int(store, option_keys::window_x, 0, -kFarthest, kFarthest);
    o.window.y = read_int(store, option_keys::window_y, 0, -kFarthest, kFarthest);
    // A rejected size becomes 0, which makes known() false for the whole placement: a stored width
    // of 20000 exceeds 16384, so even a good position no longer counts.
    o.window.width = read_int(store, option_keys::window_w, 0, 0, kLargest);
    o.window.height = read_int(store, option_keys::window_h, 0, 0, kLargest);
  }
  return o;
}

void PlayerOptions::write_volumes(SettingsStore& store) const {
  store.set_float(option_keys::music_volume, music_volume);
  store.set_float(option_keys::sound_volume, sound_volume);
}

void PlayerOptions::write_shake(SettingsStore& store) const {
  store.set_float(option_keys::shake_strength, shake_strength);
}

void PlayerOptions::write_screen(SettingsStore& store) const {
  store.set_int(option_keys::fullscreen, fullscreen ? 1 : 0);
  // Stored the other way round from the field, matching the == 0 test in read().
  store.set_int(option_keys::scale_mode, integer_scale ? 0 : 1);
}

void WindowPlacement::write(SettingsStore& store) const {
  // An unknown placement writes nothing, so an earlier stored one survives.
  if (!known()) return;
  store.set_int(option_keys::window_x, x);
  store.set_int(option_keys::window_y, y);
  store.set_int(option_keys::window_w, width);
  store.set_int(option_keys::window_h, height);
}

float slider_step(float value, int steps) {
  // Rounding to a whole step first stops drift: 0.34 one step up is 3 + 1 = 4, giving 0.4, while
  // 1.0 one step up gives 1.1 and is clamped to 1.
  const float stepped = std::round(value / PlayerOptions::kStep) + static_cast<float>(steps);
  return std::clamp(stepped * PlayerOptions::kStep, 0.0f, 1.0f);
}

}  // namespace gc
