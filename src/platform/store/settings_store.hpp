#pragma once
// The persistent settings store: a flat key/value table of ints, floats and strings kept in
// one SQLite file in the user's data folder.
//
// Contract the game relies on:
//   - A read never fails: an absent key reads as the default given at the call.
//   - A write is on disk when the call returns (WAL journal, every write its own
//     transaction, synchronous=FULL so the commit itself is synced, not only checkpoints).
//   - A damaged or unreadable file never stops the game: it is moved aside (kept, never
//     deleted), one warning line says so, and a fresh file starts from defaults.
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
// the default, also with one warning line for that key.
//
// Keys and values always travel as bound statement parameters, so any text is a valid key.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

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

  // The user's data folder for the game (created if needed); the current folder when the
  // system has no such place.
  static std::filesystem::path default_data_dir();

  // Uses `file`, creating it when absent. A damaged file is moved aside and replaced by a
  // fresh one (one warning line). Returns true when the settings will persist in `file`;
  // false when the store had to fall back to memory (the reason is logged in one line).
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
  // Writes are durable at once; kept for callers that save explicitly (the sample
  // high-score table).
  void save() {}

 private:
  struct Db;
  struct Stored;
  enum class Attempt { ok, damaged, busy, unavailable };

  Attempt attempt_open(const std::filesystem::path& file, std::string& reason);
  Attempt attempt_open_once(const std::filesystem::path& file, std::string& reason);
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
// program opened a file). Outside a running world, a process-wide in-memory store.
SettingsStore& settings();

// Gives `world` a store on the settings file in `data_dir` (the user's data folder when
// empty) and returns it. Never fails: an unusable file or folder leaves it in memory.
SettingsStore& install_settings(World& world, const std::filesystem::path& data_dir);

}  // namespace gc
