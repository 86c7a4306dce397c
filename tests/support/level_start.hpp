#pragma once
// Play-through runs of the game that start in chapter 1's level, as a player gets there: the
// store already holds the tutorial's disc (so the first start does not go to the tutorial),
// and the run starts in the scene "LevelStart", the first scene's long-lived objects with
// chapter 1's gate under the avatar. The gate closes the curtain and loads the level after
// its 2 s wait, so the input scripts of these runs count those frames too.
#include <filesystem>

#include "platform/store/settings_store.hpp"

namespace test_support {

inline constexpr const char* kLevelStart = "LevelStart";
// Frames from the start to the level's load at the headless 1/60 s a frame: the gate's 2 s
// wait, counted from its contact in the first physics step (the second frame).
inline constexpr int kGateFrames = 121;

// Marks the tutorial as done in the settings file of `data_dir`.
inline void tutorial_done(const std::filesystem::path& data_dir) {
  gc::SettingsStore store;
  store.open_in(data_dir);
  store.set_int("discNum0", 0);
  store.close();
}

}  // namespace test_support
