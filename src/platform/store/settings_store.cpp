#include "platform/store/settings_store.hpp"

#include <SDL.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/store/damaged_file.hpp"

namespace gc {
namespace {

// STRICT with an ANY column keeps every value in the storage class it was written with
// (INTEGER, REAL or TEXT), so the type travels with the value and 5.0 never turns into 5.
#define GC_SETTINGS_TABLE "settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT"
// IF NOT EXISTS: two copies of the game creating the file at once both succeed.
constexpr const char* create_table_sql = "CREATE TABLE IF NOT EXISTS " GC_SETTINGS_TABLE;
// How SQLite records the table (it drops IF NOT EXISTS); anything else is not ours.
constexpr const char* table_schema_text = "CREATE TABLE " GC_SETTINGS_TABLE;
#undef GC_SETTINGS_TABLE
constexpr const char* select_sql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* upsert_sql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* delete_sql = "DELETE FROM settings WHERE key = ?1";

// How long a write waits for another program holding the file (a second copy of the game).
constexpr int busy_timeout_ms = 2000;

bool is_damage_code(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN ||
         code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_PERM ||
         code == SQLITE_AUTH || code == SQLITE_FORMAT || code == SQLITE_RANGE;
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

// A non-empty file that does not start like an SQLite database is refused before SQLite
// opens it: SQLite would otherwise take over (and empty) a journal lying next to it.
bool starts_like_a_database(const std::filesystem::path& file) {
  static constexpr char magic[] = "SQLite format 3";  // with its zero byte: 16 bytes
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // unreadable: let SQLite name the problem
  char head[sizeof magic] = {};
  in.read(head, sizeof head);
  if (in.gcount() == 0) return true;  // an empty file is a new database
  return in.gcount() == sizeof head && std::memcmp(head, magic, sizeof head) == 0;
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
      sqlite3_exec(db_->conn, create_table_sql, nullptr, nullptr, nullptr) != SQLITE_OK || !db_->prepare()) {
    log_warning("settings: cannot set up the in-memory store: " + db_->error());
    db_.reset();  // every read then gives its default and writes are dropped
  }
}

void SettingsStore::close() { open_memory(); }

std::filesystem::path SettingsStore::default_data_dir() {
  // SDL creates the folder; it needs no SDL_Init.
  if (char* pref = SDL_GetPrefPath("gatecrawl", "gatecrawl")) {
    std::filesystem::path dir = pref;
    SDL_free(pref);
    return dir;
  }
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : here;
}

bool SettingsStore::open_in(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    open_memory();
    log_warning("settings: cannot create the data folder '" + dir.string() + "' (" + ec.message() +
                "); settings of this session will not be kept");
    return false;
  }
  return open(dir / file_name);
}

bool SettingsStore::open(const std::filesystem::path& file) {
  std::string reason;
  Attempt result = attempt_open(file, reason);
  if (result == Attempt::ok) return true;

  if (result == Attempt::damaged) {
    db_.reset();  // an earlier connection to the same file must not keep it open
    std::string move_error;
    std::filesystem::path aside = move_damaged_aside(file, move_error);
    if (!aside.empty()) {
      std::string fresh_reason;
      if (attempt_open(file, fresh_reason) == Attempt::ok) {
        log_warning("settings: '" + file.string() + "' is damaged (" + reason + "); kept it as '" +
                    aside.string() + "' and started from defaults");
        return true;
      }
      reason += "; kept it as '" + aside.string() + "' but a fresh file failed too: " + fresh_reason;
    } else {
      reason += "; could not move it aside: " + move_error;
    }
    open_memory();
    log_warning("settings: '" + file.string() + "' is damaged (" + reason +
                "); settings of this session will not be kept");
    return false;
  }

  open_memory();
  log_warning("settings: cannot use '" + file.string() + "' (" + reason +
              "); settings of this session will not be kept");
  return false;
}

// SQLite answers "busy" at once, without waiting, when two connections would deadlock (both
// reading, both wanting to write, as when two copies create or convert the file together);
// the whole check is then tried again until the busy timeout has passed.
SettingsStore::Attempt SettingsStore::attempt_open(const std::filesystem::path& file, std::string& reason) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms);
  for (;;) {
    const Attempt result = attempt_open_once(file, reason);
    if (result != Attempt::busy || std::chrono::steady_clock::now() >= give_up) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Opens and checks `file`. damaged = the file exists but is not a usable settings file
// (not a database, corrupt, truncated, unwritable, or a database of something else);
// busy = another program holds it; unavailable = it cannot be used (no folder, ...).
SettingsStore::Attempt SettingsStore::attempt_open_once(const std::filesystem::path& file, std::string& reason) {
  auto db = std::make_unique<Db>();
  std::error_code ec;
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  auto fail = [&](int rc, const std::string& what) {
    reason = what;
    const int code = rc & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      reason = "in use by another program";
      return Attempt::busy;
    }
    return existed && is_damage_code(rc) ? Attempt::damaged : Attempt::unavailable;
  };

  if (existed && !starts_like_a_database(file)) return fail(SQLITE_NOTADB, "not a database file");
  int rc = sqlite3_open_v2(file.c_str(), &db->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  sqlite3_extended_result_codes(db->conn, 1);
  sqlite3_busy_timeout(db->conn, busy_timeout_ms);
  if (sqlite3_db_readonly(db->conn, "main") == 1) return fail(SQLITE_READONLY, "the file cannot be written");

  // Check before changing anything, so a foreign database is moved aside untouched.
  std::string check;
  rc = query_text(db->conn, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

  std::string table_count;
  rc = query_text(db->conn, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", table_count);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  std::string our_table;
  rc = query_text(db->conn, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", our_table);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  const bool empty_database = table_count == "0";
  if (!empty_database && our_table.empty()) return fail(SQLITE_FORMAT, "a database without the settings table");
  if (!empty_database && our_table != table_schema_text)
    return fail(SQLITE_FORMAT, "the settings table has another layout");

  // WAL: a commit appends to the log and syncs it, so each write is durable on return
  // without rewriting the database file; synchronous=FULL syncs at every commit (NORMAL
  // would only sync at checkpoints and could lose the last writes in a power cut).
  // A file system without shared memory keeps the rollback journal instead: slower, but
  // with FULL just as durable, and no reason to give up a good file.
  std::string mode;
  rc = query_text(db->conn, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, db->error());
  rc = sqlite3_exec(db->conn, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && empty_database) rc = sqlite3_exec(db->conn, create_table_sql, nullptr, nullptr, nullptr);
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
    log_warning("settings: key '" + key + "' in " + where() + ": " + what + "; using the default");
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
  if (rc != SQLITE_DONE)
    log_warning("settings: cannot save key '" + key + "' in " + where() + ": " + db_->error());
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  warned_keys_.erase(key);  // a new value deserves its own warning if it is read wrongly
}

void SettingsStore::set_int(const std::string& key, int value) { write(key, value); }
void SettingsStore::set_float(const std::string& key, float value) {
  // SQLite would store a NaN as NULL; no reader could make sense of it anyway.
  if (std::isnan(value)) {
    log_warning("settings: key '" + key + "' not saved: the value is not a number");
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
  if (sqlite3_step(stmt) != SQLITE_DONE)
    log_warning("settings: cannot remove key '" + key + "' from " + where() + ": " + db_->error());
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

}  // namespace gc
