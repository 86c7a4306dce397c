#pragma once
// The game's main loop around a World, shared by the executable and the end-to-end tests.
#include <string>
#include <vector>

namespace app {

// The scene that creates the long-lived objects and starts the game.
inline constexpr const char* kFirstScene = "Boot";

// Runs the game with the given arguments (without the program name). Returns the exit code:
// 0 success, 1 a run-time failure, 2 a bad command line or a bad asset; 130 / 143 ended by
// SIGINT / SIGTERM (after the screenshot and the dump were written).
int run(const std::vector<std::string>& args);

}  // namespace app
