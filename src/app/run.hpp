#pragma once
// The game's main loop around a World, shared by the executable and the end-to-end tests.
#include <string>
#include <vector>

#include "common/scenes.hpp"

namespace app {

// The scene that creates the long-lived objects and starts the game.
inline constexpr const char* kFirstScene = scenes::Boot;

// Runs the game with the given arguments (without the program name). Returns the exit code:
// 0 success; 1 a run-time failure (no display without --headless, an output that could not
// be written at the end); 2 a bad command line, a bad asset, an input script that cannot be
// read or an output path that cannot be written; 130 / 143 ended by SIGINT / SIGTERM (after
// the screenshot and the dump were written).
int run(const std::vector<std::string>& args);

}  // namespace app
