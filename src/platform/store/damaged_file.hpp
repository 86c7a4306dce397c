#pragma once
// Keeping a damaged settings file: it is renamed, never deleted, so nothing the player had
// is lost and the file can still be looked at or repaired by hand.
#include <filesystem>
#include <string>

namespace gc {

// Renames `file` to "<file>.damaged-<UTC date and time>" (with "-2", "-3", ... when that
// name is taken) and takes its SQLite side files ("-wal", "-shm", "-journal") along, so a
// fresh file at the old name never replays a stale journal. Returns the new name of the
// file, or an empty path with `error` set when the file could not be moved.
std::filesystem::path move_damaged_aside(const std::filesystem::path& file, std::string& error);

}  // namespace gc
