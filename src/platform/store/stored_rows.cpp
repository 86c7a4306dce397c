/*
 * Copies the settings rows into memory through a connection opened only for reading.
 * read_settings_rows_untouched chooses how to open the file, read_with opens it and
 * read_settings_rows does the copying. A failed attempt clears the rows, so a second attempt
 * starts from an empty list. Each row owns a duplicate of its value and outlives the connection.
 */
#include "platform/store/stored_rows.hpp"

#include <sys/stat.h>

#include <cstdio>

namespace gc {
namespace {

// A file: URI for `file`: every byte outside the unreserved set is percent-encoded, so '?',
// '#' and '%' in a folder name are not read as URI syntax.
std::string file_uri(const std::filesystem::path& file, const char* query) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec) absolute = file;
  std::string uri = "file:";
  for (unsigned char c : absolute.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      // A folder named "a b?" becomes "a%20b%3F"; the buffer holds the three characters and the
      // closing zero.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + query;
}

bool has_nonempty_log(const std::filesystem::path& file) {
  struct stat st {};
  const std::string wal = file.string() + "-wal";
  return ::stat(wal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool read_with(const std::string& uri, StoredRows& rows, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) rc = read_settings_rows(db, rows);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close. SQLite hands out a
    // handle even when opening fails, except when it has no memory for one.
    why = db ? sqlite3_errmsg(db) : "out of memory";
    rows.clear();
  }
  sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}

}  // namespace

int read_settings_rows(sqlite3* db, StoredRows& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings WHERE value IS NOT NULL", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // The key is taken by its byte length, so a zero byte inside it survives. SQLite gives a null
    // pointer for an empty key, hence the fallback to "".
    const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    StoredRow row;
    row.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    // The column's value is valid only until the next step, so a duplicate is kept.
    row.value.reset(sqlite3_value_dup(sqlite3_column_value(stmt, 1)));
    if (!row.value) {
      rc = SQLITE_NOMEM;
      break;
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool read_settings_rows_untouched(const std::filesystem::path& file, StoredRows& rows, std::string& why) {
  // When the log cannot be read, the immutable attempt ignores it: the rows then lack the writes
  // held only there, and why is overwritten if that fails too.
  if (has_nonempty_log(file) && read_with(file_uri(file, "mode=ro"), rows, why)) return true;
  return read_with(file_uri(file, "immutable=1"), rows, why);
}

}  // namespace gc
