#pragma once
// The settings rows of a file copied out without changing the file or its side files, for a
// session that cannot write to the file but should still see what the player had.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gc {

struct StoredRow {
  struct FreeValue {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
  };
  std::string key;
  std::unique_ptr<sqlite3_value, FreeValue> value;  // keeps its storage class
};
using StoredRows = std::vector<StoredRow>;

// Every row of the `settings` table of an open connection; an SQLite result code.
int read_settings_rows(sqlite3* db, StoredRows& rows);

// Opens `file` read-only and copies its rows. With no write-ahead log beside it the file is
// opened immutable (no locks, no side files created); with a log holding writes not yet in
// the file, an ordinary read-only connection reads them too, and the immutable way is the
// fallback. Returns false with `why` set when nothing could be read.
bool read_settings_rows_untouched(const std::filesystem::path& file, StoredRows& rows, std::string& why);

}  // namespace gc
