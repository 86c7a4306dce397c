/*
 * Decides from the schema alone whether a database can serve as the settings store, without
 * reading any settings row. judge_settings_table counts the tables first, then reads the columns
 * of the settings table and turns both into a verdict. The order matters: the column query gives
 * no rows for a table that does not exist, so absence has to be ruled out before columns are
 * judged. SQLite errors travel back as result codes and end as the verdict failed, which keeps
 * trouble with reading apart from a foreign layout.
 */
#include "platform/store/settings_table.hpp"

#include <strings.h>

#include <cctype>

#include "platform/store/short_quote.hpp"

namespace gc {
namespace {

// ASCII case is ignored, as SQLite does for column names, so a column named KEY matches; null text
// matches nothing.
bool same_word(const unsigned char* text, const char* word) {
  return text && ::strcasecmp(reinterpret_cast<const char*>(text), word) == 0;
}

// SQLite's rule for a declared type's affinity: "INT" anywhere makes it INTEGER; otherwise
// "CHAR", "CLOB" or "TEXT" make it TEXT (so VARCHAR(20) is text, as is lower-case text).
bool has_text_affinity(const unsigned char* declared) {
  if (!declared) return false;
  std::string upper(reinterpret_cast<const char*>(declared));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto has = [&](const char* part) { return upper.find(part) != std::string::npos; };
  // INT is tested first because it wins: CHARINT counts as INTEGER although it contains CHAR. An
  // empty declaration matches no part and is not text.
  return !has("INT") && (has("CHAR") || has("CLOB") || has("TEXT"));
}

struct Columns {
  bool text_key = false;       // a column "key" of type TEXT that is the whole primary key
  bool value = false;          // a column "value"
  int primary_key_parts = 0;   // columns that make up the primary key
  std::string required_other;  // a column the store would have to fill but does not know
};

int read_columns(sqlite3* db, Columns& out) {
  sqlite3_stmt* stmt = nullptr;
  // pragma_table_info: cid, name, type, notnull, dflt_value, pk
  int rc = sqlite3_prepare_v2(db,
                              "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk "
                              "FROM pragma_table_info('settings', 'main')",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool key_in_primary_key = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    // The pk field is the column's 1-based place in the primary key, and 0 for a column outside
    // it.
    const bool in_primary_key = sqlite3_column_int(stmt, 4) > 0;
    if (in_primary_key) ++out.primary_key_parts;
    if (same_word(name, "key")) {
      key_in_primary_key = in_primary_key;
      out.text_key = has_text_affinity(sqlite3_column_text(stmt, 1));
    } else if (same_word(name, "value")) {
      out.value = true;
    } else if (sqlite3_column_int(stmt, 2) != 0 && sqlite3_column_int(stmt, 3) == 0 && out.required_other.empty()) {
      // A NOT NULL column without a default would make an insert of just key and value fail. The
      // first one found is kept for the message; the quotes make the string non-empty even for an
      // empty name.
      out.required_other = short_quote(name ? reinterpret_cast<const char*>(name) : "");
    }
  }
  sqlite3_finalize(stmt);
  out.text_key = out.text_key && key_in_primary_key;
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int count_tables(sqlite3* db, int& tables, bool& has_settings) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT count(*), count(CASE WHEN name = 'settings' COLLATE NOCASE THEN 1 END) "
                              "FROM sqlite_schema WHERE type = 'table'",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  // An aggregate without GROUP BY gives exactly one row even with no tables, so any other result
  // here is an error code and is passed on.
  if (rc == SQLITE_ROW) {
    tables = sqlite3_column_int(stmt, 0);
    has_settings = sqlite3_column_int(stmt, 1) > 0;
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

TableVerdict judge_settings_table(sqlite3* db, std::string& why, int& rc) {
  int tables = 0;
  bool has_settings = false;
  rc = count_tables(db, tables, has_settings);
  if (rc != SQLITE_OK) return TableVerdict::failed;
  if (tables == 0) return TableVerdict::empty_database;
  if (!has_settings) {
    why = "a database without a settings table";
    return TableVerdict::foreign;
  }
  Columns columns;
  rc = read_columns(db, columns);
  if (rc != SQLITE_OK) return TableVerdict::failed;
  // With a primary key of two columns, say (key, profile), the same key could appear in several
  // rows, so a count of 2 is foreign even though key is part of it.
  if (!columns.text_key || columns.primary_key_parts != 1) {
    why = "its settings table has no text column 'key' as its primary key";
    return TableVerdict::foreign;
  }
  if (!columns.value) {
    why = "its settings table has no column 'value'";
    return TableVerdict::foreign;
  }
  if (!columns.required_other.empty()) {
    why = "its settings table requires a column " + columns.required_other + " the game does not write";
    return TableVerdict::foreign;
  }
  return TableVerdict::ours;
}

}  // namespace gc
