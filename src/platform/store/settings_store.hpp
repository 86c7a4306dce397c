#pragma once
// The persistent settings store: a flat key/value table of ints, floats and strings kept in
// one SQLite file in the user's data folder.
//
// Contract the game relies on:
//   - A read never fails: an absent key reads as the default given at the call.
//   - A write is on disk when the call returns (WAL journal, every write its own
//     transaction, synchronous=FULL so the commit itself is synced, not only checkpoints).
//     A writer killed half-way through a write leaves the file as it was before that write.
//   - The player's file is never thrown away. Only a file that SQLite itself reports as not a
//     database or as corrupt, or a database with tables but no settings table the store can
//     use (judged by its columns), is moved aside: renamed, never deleted, with one warning
//     line saying where it went, and a fresh file starts from defaults.
//   - Every other trouble (a read-only or unreadable file, a side file that is not a file,
//     another program holding the file past the wait, an I/O error) leaves the file and its
//     side files as they are. The store copies into memory what it can read, says in one
//     warning line why progress will not be saved, and plays on: this session's writes stay
//     in memory without a warning each. A write that fails later in a session ends the same
//     way.
//   - A path that is not a regular file (a directory, FIFO, device or socket) is refused with
//     one warning line and is never opened for reading (a FIFO would block the game).
//   - A symlink that leads to a regular file is followed and that file is used (SQLite keeps
//     the side files next to it). Nothing is ever renamed through or in place of a symlink:
//     when the file behind one is damaged it is left alone, one warning line says so, and the
//     session plays without saving. A symlink to nothing is refused like a special file.
//   - A store that was never opened (default-constructed) works in memory, so components and
//     tests run without a file.
//
// Types: every value keeps the type it was written with. Reading with another type:
//   - int stored, read as float: the same number (3 reads as 3.0).
//   - float stored, read as int: rounded to the nearest whole number, halves to the even
//     neighbour, clamped to the int range (a skill written as 0.5 and read as int gives 0).
//   - text and numbers do not mix: reading a number as text or text as a number gives the
//     default and logs one warning line for that key (a sign of a mistyped key).
// A value that no game code can have written (a blob, an int beyond 32 bits, a NaN) reads as
// the default, also with one warning line for that key. Warnings are given once per key and
// store; a line quotes at most a short prefix of a key.
//
// Keys and values always travel as bound statement parameters, so any text is a valid key.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gc {

class World;

class SettingsStore {
 public:
  // The store's file inside a data folder.
  static constexpr const char* file_name = "settings.db";

  SettingsStore();  // in memory until open() succeeds
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The game's folder in the user's data folder (see data_folder.hpp; not created here);
  // empty when the system offers none.
  static std::filesystem::path default_data_dir();

  // Uses `file`, creating it when absent. A damaged file is moved aside and replaced by a
  // fresh one (one warning line). Returns true when the settings will persist in `file`;
  // false when the store plays from memory (holding what could be read from `file`; the
  // reason is logged in one line).
  bool open(const std::filesystem::path& file);
  // open(dir / file_name), creating `dir` when needed.
  bool open_in(const std::filesystem::path& dir);
  // Back to an empty in-memory store (everything written so far is already on disk).
  void close();

  // The file in use; empty while in memory.
  const std::filesystem::path& file() const { return file_; }
  bool persistent() const { return !file_.empty(); }

  int get_int(const std::string& key, int def = 0) const;
  float get_float(const std::string& key, float def = 0.0f) const;
  std::string get_string(const std::string& key, const std::string& def = "") const;

  void set_int(const std::string& key, int value);
  void set_float(const std::string& key, float value);
  void set_string(const std::string& key, const std::string& value);

  bool has_key(const std::string& key) const;
  void remove(const std::string& key);

  // Every key and its value, in key order, so that a recorded run can start again on the
  // progress it started on. A value no game code can have written is left out.
  using Value = std::variant<int, float, std::string>;
  std::vector<std::pair<std::string, Value>> entries() const;
  // Writes are durable at once; kept for callers that save explicitly (the sample
  // high-score table).
  void save() {}

 private:
  struct Db;
  struct Stored;
  enum class Attempt { ok, damaged, busy, unusable };

  Attempt attempt_open(const std::filesystem::path& file, bool existed, std::string& reason);
  Attempt attempt_open_once(const std::filesystem::path& file, bool existed, std::string& reason);
  bool replace_damaged(const std::filesystem::path& file, const std::string& reason);
  bool refuse(const std::filesystem::path& file, const std::string& what);
  bool play_without_saving(const std::filesystem::path& file, const std::string& why, bool existed);
  void lost_the_file(const std::string& key, const std::string& what);
  void open_memory();
  Stored read(const std::string& key) const;
  void write(const std::string& key, const std::variant<int, float, std::string>& value);
  void warn_once(const std::string& key, const std::string& what) const;
  std::string where() const;

  std::unique_ptr<Db> db_;
  std::filesystem::path file_;
  mutable std::set<std::string> warned_keys_;
};

// The running game's settings store: the current world's service (in memory unless the
// program opened a file). There is no store outside a running world: calling it there throws
// std::logic_error, and code that runs outside one is given a SettingsStore of its own.
SettingsStore& settings();

// Gives `world` a store on the settings file in `data_dir` and returns it. An empty
// `data_dir` means the user's data folder, where a file left by an earlier version in the old
// nested folder is moved over first. Never fails: with no folder at all, or an unusable file
// or folder, the store plays from memory (one warning line).
SettingsStore& install_settings(World& world, const std::filesystem::path& data_dir);

}  // namespace gc
