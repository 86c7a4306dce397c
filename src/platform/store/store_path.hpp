#pragma once
// What lies at the settings path, found without reading from anything that could block:
// a FIFO opened for reading waits for a writer for ever, so the path is looked at with
// lstat/stat and only a regular file is opened (non-blocking) to read its header.
#include <filesystem>
#include <string>

namespace gc {

struct StorePath {
  enum class Kind {
    absent,      // nothing there yet: a fresh file may be created
    regular,     // a regular file (possibly reached through a symlink)
    refused,     // a directory, FIFO, device, socket or dangling symlink: never used
    unreadable,  // a regular file that cannot be opened for reading (permissions, I/O)
  };
  Kind kind = Kind::absent;
  bool through_symlink = false;  // the path itself is a symlink
  // For regular files: false when the file is not empty and does not start with the SQLite
  // header. Refused before SQLite opens it, because SQLite would otherwise take over (and
  // empty) a journal lying next to it.
  bool looks_like_database = true;
  std::string problem;  // why it is refused or unreadable, in a few words
};

StorePath inspect_store_path(const std::filesystem::path& file);

// The first of the file's SQLite side files ("-wal", "-shm", "-journal") that exists but is
// not a regular file (SQLite cannot use it, and a FIFO there would block it), described in a
// few words; empty when there is none.
std::string unusable_side_file(const std::filesystem::path& file);

}  // namespace gc
