#pragma once
// Where the game keeps the player's files: one folder named after the game in the user's data
// folder, found by the XDG rules ($XDG_DATA_HOME, else $HOME/.local/share). The game ships for
// Linux desktops, where this is also what SDL_GetPrefPath gives.
#include <filesystem>
#include <string>

namespace gc {

// "<data home>/gatecrawl", not created here. Empty when neither variable holds an absolute
// path (the XDG rules ignore relative ones): the caller then has no folder, and must not fall
// back to the current folder, which may be anywhere.
std::filesystem::path user_data_dir();

// Earlier versions nested the folder twice ("<data home>/gatecrawl/gatecrawl"). When `dir`
// has no file `name` but the old folder does, moves it up (with its SQLite side files) once,
// with one info line, and returns `dir`. When the move fails, returns the old folder so the
// player keeps what they had (one warning line). Otherwise returns `dir`.
std::filesystem::path bring_over_from_old_folder(const std::filesystem::path& dir, const std::string& name);

}  // namespace gc
