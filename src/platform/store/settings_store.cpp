#include "platform/store/settings_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/store/damaged_file.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/store/settings_table.hpp"
#include "platform/store/short_quote.hpp"
#include "platform/store/store_path.hpp"
#include "platform/store/stored_rows.hpp"

namespace gc {
namespace {

constexpr const char* select_sql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* upsert_sql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* delete_sql = "DELETE FROM settings WHERE key = ?1";

// How long a write waits for another program holding the file (a second copy of the game).
constexpr int busy_timeout_ms = 2000;

constexpr const char* not_saved = "progress of this session will not be saved";

// What SQLite says when the file itself is broken. Everything else (read-only, permissions,
// cannot open, I/O errors, locks) is about the file's surroundings, and the file is kept.
bool is_damage_code(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Runs a statement that yields at most one text column per row; collects the first row's.
int query_text(sqlite3* db, const char* sql, std::string& first) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    first = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

// The open connection and its statements, prepared once.
struct SettingsStore::Db {
  sqlite3* conn = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;

  ~Db() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    sqlite3_close_v2(conn);
  }
  bool prepare() {
    return sqlite3_prepare_v3(conn, select_sql, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(conn, upsert_sql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(conn, delete_sql, -1, SQLITE_PREPARE_PERSISTENT, &erase, nullptr) == SQLITE_OK;
  }
  std::string error() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }
  // Puts rows read from a file into this (in-memory) database, types unchanged.
  void insert(const StoredRows& rows) {
    for (const StoredRow& row : rows) {
      sqlite3_bind_text(upsert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
      sqlite3_bind_value(upsert, 2, row.value.get());
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
      sqlite3_clear_bindings(upsert);
    }
  }
};

// One stored value as read back: absent, one of the three game types, or something the
// game cannot have written.
struct SettingsStore::Stored {
  enum class Kind { absent, integer, real, text, impossible } kind = Kind::absent;
  long long integer = 0;
  double real = 0;
  std::string text;
  std::string problem;  // for impossible values and failed reads
};

SettingsStore::SettingsStore() { open_memory(); }
SettingsStore::~SettingsStore() = default;

void SettingsStore::open_memory() {
  db_ = std::make_unique<Db>();
  file_.clear();
  warned_keys_.clear();
  if (sqlite3_open(":memory:", &db_->conn) != SQLITE_OK ||
      sqlite3_exec(db_->conn, create_settings_table_sql, nullptr, nullptr, nullptr) != SQLITE_OK || !db_->prepare()) {
    log_warning("settings: cannot set up the in-memory store: " + db_->error());
    db_.reset();  // every read then gives its default and writes are dropped
  }
}

void SettingsStore::close() { open_memory(); }

std::filesystem::path SettingsStore::default_data_dir() { return user_data_dir(); }

bool SettingsStore::open_in(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    open_memory();
    log_warning("settings: cannot create the data folder '" + dir.string() + "' (" + ec.message() + "); " + not_saved);
    return false;
  }
  return open(dir / file_name);
}

bool SettingsStore::open(const std::filesystem::path& file) {
  const StorePath path = inspect_store_path(file);
  const bool existed = path.kind != StorePath::Kind::absent;
  if (path.kind == StorePath::Kind::refused) return refuse(file, path.problem);
  if (path.kind == StorePath::Kind::unreadable) return play_without_saving(file, path.problem, existed);
  if (const std::string side = unusable_side_file(file); !side.empty()) return play_without_saving(file, side, existed);

  std::string reason = "not a database file";
  const Attempt result = path.looks_like_database ? attempt_open(file, existed, reason) : Attempt::damaged;
  switch (result) {
    case Attempt::ok:
      return true;
    case Attempt::damaged:
      if (path.through_symlink) {
        open_memory();
        log_warning("settings: '" + file.string() + "' is damaged (" + reason +
                    ") but is a symlink, so it is left as it is; " + not_saved);
        return false;
      }
      return replace_damaged(file, reason);
    case Attempt::busy:
    case Attempt::unusable:
      break;
  }
  return play_without_saving(file, reason, existed);
}

bool SettingsStore::refuse(const std::filesystem::path& file, const std::string& what) {
  open_memory();
  log_warning("settings: '" + file.string() + "' is " + what + ", not a settings file; " + not_saved);
  return false;
}

// Copies what can be read from `file` into memory without touching the file, and says so in
// one line.
bool SettingsStore::play_without_saving(const std::filesystem::path& file, const std::string& why, bool existed) {
  db_.reset();  // a connection of our own must not hold the file while it is read
  StoredRows rows;
  std::string read_error;
  const bool read = existed && read_settings_rows_untouched(file, rows, read_error);
  open_memory();
  if (db_) db_->insert(rows);
  std::string what_happened;
  if (read)
    what_happened = "the file is left as it is and its " + std::to_string(rows.size()) + " settings are used; ";
  else if (existed)
    what_happened = "the file is left as it is; ";
  log_warning("settings: cannot save to '" + file.string() + "' (" + why + "); " + what_happened + not_saved);
  return false;
}

bool SettingsStore::replace_damaged(const std::filesystem::path& file, const std::string& reason) {
  db_.reset();  // an earlier connection to the same file must not keep it open
  std::string move_error;
  const std::filesystem::path aside = move_damaged_aside(file, move_error);
  std::string problem = reason;
  if (!aside.empty()) {
    std::string fresh_reason;
    if (attempt_open(file, false, fresh_reason) == Attempt::ok) {
      log_warning("settings: '" + file.string() + "' is damaged (" + reason + "); kept it as '" + aside.string() +
                  "' and started from defaults");
      return true;
    }
    problem += "; kept it as '" + aside.string() + "' but a fresh file failed too: " + fresh_reason;
  } else {
    problem += "; could not move it aside: " + move_error;
  }
  open_memory();
  log_warning("settings: '" + file.string() + "' is damaged (" + problem + "); " + not_saved);
  return false;
}

// SQLite answers "busy" at once, without waiting, when two connections would deadlock (both
// reading, both wanting to write, as when two copies create or convert the file together);
// the whole check is then tried again until the busy timeout has passed.
SettingsStore::Attempt SettingsStore::attempt_open(const std::filesystem::path& file, bool existed,
                                                   std::string& reason) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms);
  for (;;) {
    const Attempt result = attempt_open_once(file, existed, reason);
    if (result != Attempt::busy || std::chrono::steady_clock::now() >= give_up) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Opens and checks `file`. damaged = SQLite finds the existing file is not a database or is
// corrupt, or it is a database of something else; busy = another program holds it;
// unusable = it cannot be used as it is (read-only, cannot open, I/O error, ...).
SettingsStore::Attempt SettingsStore::attempt_open_once(const std::filesystem::path& file, bool existed,
                                                        std::string& reason) {
  auto db = std::make_unique<Db>();
  auto fail = [&](int rc, const std::string& what) {
    reason = what;
    const int code = rc & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      reason = "in use by another program";
      return Attempt::busy;
    }
    return existed && is_damage_code(rc) ? Attempt::damaged : Attempt::unusable;
  };

  int rc = sqlite3_open_v2(file.c_str(), &db->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  sqlite3_extended_result_codes(db->conn, 1);
  sqlite3_busy_timeout(db->conn, busy_timeout_ms);
  if (sqlite3_db_readonly(db->conn, "main") == 1) return fail(SQLITE_READONLY, "the file cannot be written");

  // Check before changing anything, so a foreign database is moved aside untouched.
  std::string check;
  rc = query_text(db->conn, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + short_quote(check, 80));

  std::string layout_problem;
  const TableVerdict verdict = judge_settings_table(db->conn, layout_problem, rc);
  if (verdict == TableVerdict::failed) return fail(rc, db->error());
  if (verdict == TableVerdict::foreign) {
    reason = layout_problem;
    return existed ? Attempt::damaged : Attempt::unusable;
  }

  // WAL: a commit appends to the log and syncs it, so each write is durable on return
  // without rewriting the database file; synchronous=FULL syncs at every commit (NORMAL
  // would only sync at checkpoints and could lose the last writes in a power cut).
  // A file system without shared memory keeps the rollback journal instead: slower, but
  // with FULL just as durable, and no reason to give up a good file.
  std::string mode;
  rc = query_text(db->conn, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  rc = sqlite3_exec(db->conn, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && verdict == TableVerdict::empty_database)
    rc = sqlite3_exec(db->conn, create_settings_table_sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  if (!db->prepare()) return fail(sqlite3_errcode(db->conn), db->error());

  db_ = std::move(db);
  file_ = file;
  warned_keys_.clear();
  return Attempt::ok;
}

std::string SettingsStore::where() const { return persistent() ? "'" + file_.string() + "'" : "memory"; }

void SettingsStore::warn_once(const std::string& key, const std::string& what) const {
  if (warned_keys_.insert(key).second)
    log_warning("settings: key " + short_quote(key) + " in " + where() + ": " + what + "; using the default");
}

SettingsStore::Stored SettingsStore::read(const std::string& key) const {
  Stored out;
  if (!db_) return out;
  sqlite3_stmt* stmt = db_->select;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_type(stmt, 0)) {
      case SQLITE_INTEGER:
        out.kind = Stored::Kind::integer;
        out.integer = sqlite3_column_int64(stmt, 0);
        break;
      case SQLITE_FLOAT:
        out.kind = Stored::Kind::real;
        out.real = sqlite3_column_double(stmt, 0);
        break;
      case SQLITE_TEXT: {
        out.kind = Stored::Kind::text;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        out.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        break;
      }
      default:
        out.kind = Stored::Kind::impossible;
        out.problem = "holds a value that is neither a number nor text";
    }
  } else if (rc != SQLITE_DONE) {
    out.kind = Stored::Kind::impossible;
    out.problem = "cannot be read (" + db_->error() + ")";
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return out;
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::entries() const {
  std::vector<std::pair<std::string, Value>> out;
  StoredRows rows;
  if (!db_ || read_settings_rows(db_->conn, rows) != SQLITE_OK) return out;
  for (const StoredRow& row : rows) {
    sqlite3_value* v = row.value.get();
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: {
        const long long n = sqlite3_value_int64(v);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
          out.emplace_back(row.key, static_cast<int>(n));
        break;
      }
      case SQLITE_FLOAT:
        out.emplace_back(row.key, static_cast<float>(sqlite3_value_double(v)));
        break;
      case SQLITE_TEXT: {
        const auto* text = static_cast<const char*>(sqlite3_value_blob(v));
        out.emplace_back(row.key, std::string(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(v))));
        break;
      }
      default:
        break;
    }
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

int SettingsStore::get_int(const std::string& key, int def) const {
  const Stored v = read(key);
  constexpr long long lo = std::numeric_limits<int>::min();
  constexpr long long hi = std::numeric_limits<int>::max();
  switch (v.kind) {
    case Stored::Kind::absent:
      return def;
    case Stored::Kind::integer:
      if (v.integer < lo || v.integer > hi) break;
      return static_cast<int>(v.integer);
    case Stored::Kind::real:
      if (!std::isfinite(v.real)) break;
      if (v.real <= static_cast<double>(lo)) return static_cast<int>(lo);
      if (v.real >= static_cast<double>(hi)) return static_cast<int>(hi);
      return round_half_even(v.real);
    case Stored::Kind::text:
      warn_once(key, "holds text but is read as a whole number");
      return def;
    case Stored::Kind::impossible:
      warn_once(key, v.problem);
      return def;
  }
  warn_once(key, "holds a number outside the range of a whole number");
  return def;
}

float SettingsStore::get_float(const std::string& key, float def) const {
  const Stored v = read(key);
  switch (v.kind) {
    case Stored::Kind::absent:
      return def;
    case Stored::Kind::integer:
      return static_cast<float>(v.integer);
    case Stored::Kind::real:
      if (std::isnan(v.real)) break;
      return static_cast<float>(v.real);
    case Stored::Kind::text:
      warn_once(key, "holds text but is read as a number");
      return def;
    case Stored::Kind::impossible:
      warn_once(key, v.problem);
      return def;
  }
  warn_once(key, "holds a value that is not a number");
  return def;
}

std::string SettingsStore::get_string(const std::string& key, const std::string& def) const {
  Stored v = read(key);
  switch (v.kind) {
    case Stored::Kind::absent:
      return def;
    case Stored::Kind::text:
      return std::move(v.text);
    case Stored::Kind::integer:
    case Stored::Kind::real:
      warn_once(key, "holds a number but is read as text");
      return def;
    case Stored::Kind::impossible:
      warn_once(key, v.problem);
      return def;
  }
  return def;
}

// In a browser the file lives in the page's memory until the page copies it to its
// persistent storage (IndexedDB): after each write, as a desktop write is synced at once.
static void saved_to_file() {
#ifdef __EMSCRIPTEN__
  EM_ASM(if (Module.saveStorage) Module.saveStorage(););
#endif
}

void SettingsStore::write(const std::string& key, const std::variant<int, float, std::string>& value) {
  if (!db_) return;
  sqlite3_stmt* stmt = db_->upsert;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 2, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(stmt, 2, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(stmt);
  const std::string error = rc == SQLITE_DONE ? "" : db_->error();
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE && persistent()) {
    lost_the_file(key, error);
    write(key, value);  // into the memory store that took over
    return;
  }
  warned_keys_.erase(key);  // a new value deserves its own warning if it is read wrongly
  if (persistent()) saved_to_file();
}

// A write to the file failed mid-session (disk full, the file taken away, a lock held past
// the wait): the session goes on from memory with what the file held, warned about once.
void SettingsStore::lost_the_file(const std::string& key, const std::string& what) {
  const std::filesystem::path file = file_;
  play_without_saving(file, "saving key " + short_quote(key) + " failed: " + what, true);
}

void SettingsStore::set_int(const std::string& key, int value) { write(key, value); }
void SettingsStore::set_float(const std::string& key, float value) {
  // SQLite would store a NaN as NULL; no reader could make sense of it anyway.
  if (std::isnan(value)) {
    log_warning("settings: key " + short_quote(key) + " not saved: the value is not a number");
    return;
  }
  write(key, value);
}
void SettingsStore::set_string(const std::string& key, const std::string& value) { write(key, value); }

bool SettingsStore::has_key(const std::string& key) const { return read(key).kind != Stored::Kind::absent; }

void SettingsStore::remove(const std::string& key) {
  if (!db_) return;
  sqlite3_stmt* stmt = db_->erase;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(stmt);
  const std::string error = rc == SQLITE_DONE ? "" : db_->error();
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE && persistent()) {
    lost_the_file(key, error);
    remove(key);
    return;
  }
  if (persistent()) saved_to_file();
}

}  // namespace gc
