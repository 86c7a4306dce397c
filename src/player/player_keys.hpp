#pragma once
// The settings-store keys the avatar reads and writes.
namespace player_keys {
inline constexpr const char* player_exp = "player_exp";  // the experience bank
inline constexpr const char* health = "health";          // maximum health
inline constexpr const char* shield = "shield";          // shield at creation and after a purchase
inline constexpr const char* dash = "dash";              // fraction taken off the dash cooldown
}  // namespace player_keys
