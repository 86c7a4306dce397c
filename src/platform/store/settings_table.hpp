#pragma once
// The layout of the settings table, and whether a database already holds one the store can
// use. A table is judged by its columns, not by the text of the SQL that made it: lower-case
// SQL, other spacing or an extra optional column still make a usable table.
#include <sqlite3.h>

#include <string>

namespace gc {

// STRICT with an ANY column keeps every value in the storage class it was written with
// (INTEGER, REAL or TEXT), so the type travels with the value and 5.0 never turns into 5.
// IF NOT EXISTS: two copies of the game creating the file at once both succeed.
inline constexpr const char* create_settings_table_sql =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";

enum class TableVerdict {
  empty_database,  // no tables at all: the table is to be created
  ours,            // a settings table the store can read and write
  foreign,         // tables, but no usable settings table: `why` says what is wrong
  failed,          // the schema could not be read: see the result code
};

// Looks at the schema of `db`'s main database; `rc` is set when the verdict is failed.
TableVerdict judge_settings_table(sqlite3* db, std::string& why, int& rc);

}  // namespace gc
