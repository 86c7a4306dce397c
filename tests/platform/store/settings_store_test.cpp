/*
 * Exercises the settings store on real SQLite files in a scratch folder, and in memory when no
 * file is open. The fixture owns the folder and offers raw access beside the store: bytes, SQL
 * over a separate connection and a listing of the folder. Tests typically write through one store,
 * let it go out of scope so that the file is closed, and check the result with a second store or
 * with raw SQL. Damaged files must be moved aside and replaced by a fresh one, while trouble
 * around a file must leave it alone and send the session to memory; expect_left_as_it_is runs that
 * second kind. A LogCapture in scope collects the warnings, whose exact number is part of what is
 * checked.
 */
#include "platform/store/settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "child_process.hpp"
#include "platform/core/log.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // URI syntax and a space in the folder name: the store opens files by URI to read them
    // without touching them, and must quote the path.
    dir_ = fs::temp_directory_path() / ("gatecrawl-store ?#%20-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    // Only the path is set here. Nothing exists at it until a test or a store creates it, so each
    // test decides what the store finds.
    file_ = dir_ / SettingsStore::file_name;
  }
  void TearDown() override {
    // The error code overloads keep a failed cleanup from throwing out of the teardown.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);  // a case may have locked it
    fs::remove_all(dir_, ec);
  }

  // Reads in binary so that comparisons are byte for byte. A file that is absent or cannot be
  // opened gives an empty string, not an error.
  static std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Runs SQL on a file with a connection of its own, as another program would.
  static void run_sql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied because sqlite3_free releases it on the next line, before the assertion
    // uses it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last: a fatal assertion returns at once, and by now the connection is closed and
    // holds no lock on the file.
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  // Returns the first column of the first row as text. A failed prepare or an empty result gives
  // "<no row>", which then shows up in the failed comparison of the caller.
  static std::string query_one(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The column text belongs to the statement, so it was copied into out first. The statement has
    // to go before the connection, or sqlite3_close refuses to close it.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }
  // Finds the main files that a store moved aside. Their -wal and -shm companions are skipped, so
  // one damaged file counts as one entry however many side files went with it.
  std::vector<fs::path> aside_files() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        out.push_back(entry.path());
    }
    return out;
  }

  // Everything under the test folder: names with their kind and, for files, their size and a
  // hash of their bytes, so a comparison shows whether anything was created, moved, changed
  // or removed.
  std::map<std::string, std::string> listing() const {
    std::map<std::string, std::string> out;
    // The iterator does not follow symlinks to directories by default. One case links back to the
    // test folder itself, and following that link would descend into the same folder again.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      // Asks about the entry itself, not what it points to, so a link that was replaced by a copy
      // of its target shows as a change.
      const fs::file_status st = fs::symlink_status(entry.path());
      std::string& what = out[fs::relative(entry.path(), dir_).string()];
      if (fs::is_symlink(st))
        what = "symlink to " + fs::read_symlink(entry.path()).string();
      else if (fs::is_directory(st))
        what = "directory";
      else if (fs::is_fifo(st))
        what = "fifo";
      else {
        // Reached only after FIFOs were sorted out above: opening one for reading without a writer
        // would block the test.
        const std::string bytes = read_bytes(entry.path());
        what = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
               std::to_string(std::hash<std::string>{}(bytes));
      }
    }
    return out;
  }
  // The progress a player has: a closed store with a value of each type.
  void write_progress() const {
    // The store closes when the function returns, so what follows finds a finished file. The three
    // values are the ones expect_left_as_it_is reads back.
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
    store.set_int("discNum3", 3);
    store.set_float("player_exp", 40.5f);
    store.set_string("level", "crypt");
  }
  // Gives each case of a table an empty folder. Write permission comes back first, since a folder
  // locked by the case before could not be emptied.
  void reset_dir() {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // A file or path the store must leave as it is, and play on from memory.
  struct Untouchable {
    const char* name;
    std::function<void()> provoke;  // run after the progress was written
    const char* says;               // part of the one warning line
    bool reads_progress;            // the session still sees what the file holds
    std::function<void()> undo;     // puts things right so the kept progress can be checked
  };
  // Runs one case from an empty folder: progress is written, the trouble provoked, and a store
  // opened in a child process, as a user without root's rights if unprivileged is set. The folder
  // must then list exactly as before.
  void expect_left_as_it_is(const Untouchable& c, bool unprivileged);

  fs::path dir_;
  fs::path file_;
};

void SettingsStoreTest::expect_left_as_it_is(const Untouchable& c, bool unprivileged) {
  SCOPED_TRACE(c.name);
  reset_dir();
  write_progress();
  c.provoke();
  // Taken after provoke, so the trouble itself belongs to the expected state and only changes made
  // by the store count.
  const auto before = listing();

  // In a child process: a store that blocked on a FIFO must fail the test, not hang it.
  const ChildResult result = run_in_child(
      [&] {
        // Created inside the child, since that is the process in which the store logs.
        LogCapture log;
        SettingsStore store;
        EXPECT_FALSE(store.open(file_));
        EXPECT_FALSE(store.persistent());
        // Fatal because the messages below index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.says)) << log.lines()[0];
        EXPECT_TRUE(log.contains(file_.string())) << log.lines()[0];
        EXPECT_TRUE(log.contains("will not be saved")) << log.lines()[0];
        // With reads_progress the memory session starts from the values in the file, here 3, 40.5
        // and "crypt". Without it the defaults passed in come back.
        EXPECT_EQ(store.get_int("discNum3", 0), c.reads_progress ? 3 : 0);
        EXPECT_EQ(store.get_float("player_exp", 0), c.reads_progress ? 40.5f : 0.0f);
        EXPECT_EQ(store.get_string("level", "room"), c.reads_progress ? "crypt" : "room");
        // This session's writes live in memory, without a warning each.
        store.set_int("discNum4", 4);
        store.set_string("level", "cave");
        EXPECT_EQ(store.get_int("discNum4", 0), 4);
        EXPECT_EQ(store.get_string("level", ""), "cave");
        EXPECT_EQ(log.lines().size(), 1u);
      },
      unprivileged, std::chrono::seconds(20));
  // Without an unprivileged user the case would prove nothing, so it fails here instead of seeming
  // to pass.
  ASSERT_NE(result, ChildResult::no_unprivileged_user);
  EXPECT_EQ(result, ChildResult::passed) << (result == ChildResult::hung ? "hung" : "failed; see above");
  EXPECT_EQ(listing(), before);  // nothing moved aside, created, changed or removed

  // Cases without an undo have replaced the file itself, so no progress is left to look for.
  if (!c.undo) return;
  c.undo();
  LogCapture log;
  SettingsStore reopened;
  EXPECT_TRUE(reopened.open(file_));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reopened.get_int("discNum3", 0), 3);
  EXPECT_EQ(reopened.get_string("level", ""), "crypt");
  // The child wrote this key to its memory only. Finding it here would mean that the write reached
  // the file after all.
  EXPECT_FALSE(reopened.has_key("discNum4"));
}

TEST_F(SettingsStoreTest, NeverOpenedStoreWorksInMemory) {
  SettingsStore store;
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(store.file().empty());
  store.set_int("discNum1", 1);
  store.set_float("player_exp", 12.5f);
  store.set_string("level", "crypt");
  EXPECT_EQ(store.get_int("discNum1", 0), 1);
  EXPECT_FLOAT_EQ(store.get_float("player_exp", 0), 12.5f);
  EXPECT_EQ(store.get_string("level", "room"), "crypt");
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Every entry with the type it was written with, in key order, from a file and in memory; a
// value no game code writes (a blob, an int beyond 32 bits) is left out.
TEST_F(SettingsStoreTest, EntriesListEveryKeyWithItsTypedValue) {
  using Entries = std::vector<std::pair<std::string, SettingsStore::Value>>;
  // Sorted by key, while the writes below come in another order. The values are variants, so the
  // comparison covers the type too: the integer 0 would not equal 0.0f.
  const Entries expected{{"discNum0", 0}, {"level", std::string("crypt room")}, {"player_exp", 0.1f}};
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
    store.set_string("level", "crypt room");
    store.set_float("player_exp", 0.1f);
    store.set_int("discNum0", 0);
    EXPECT_EQ(store.entries(), expected);
  }
  // 8589934592 is 2 to the power of 33, too large for a 32-bit int. The store has no call that
  // writes such rows, so they go in by SQL.
  run_sql(file_, "INSERT INTO settings VALUES('blob', x'00ff'), ('huge', 8589934592)");
  SettingsStore reopened;
  ASSERT_TRUE(reopened.open(file_));
  EXPECT_EQ(reopened.entries(), expected);
  SettingsStore memory;
  EXPECT_TRUE(memory.entries().empty());
  memory.set_int("discNum0", 0);
  EXPECT_EQ(memory.entries(), (Entries{{"discNum0", 0}}));
}

// The same key is read with several defaults, -1 and then 70, so a read that stored its default
// would be caught. The last check confirms that the key still does not exist.
TEST_F(SettingsStoreTest, AbsentKeysReadTheirDefaults) {
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.get_int("missing", -1), -1);
  EXPECT_EQ(store.get_int("missing", 70), 70);
  EXPECT_EQ(store.get_int("missing"), 0);
  EXPECT_FLOAT_EQ(store.get_float("missing", 100.0f), 100.0f);
  EXPECT_EQ(store.get_float("missing"), 0.0f);
  EXPECT_EQ(store.get_string("missing", "room"), "room");
  EXPECT_EQ(store.get_string("missing"), "");
  EXPECT_FALSE(store.has_key("missing"));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
  const float exact = 0.1f;  // not representable in binary: must come back bit for bit
  {
    SettingsStore store;
    ASSERT_TRUE(store.open_in(dir_));
    EXPECT_EQ(store.file(), file_);
    store.set_int("discNum3", 3);
    // The same value is written twice on purpose: the second write must replace the row, not fail
    // on a key that is already there.
    store.set_int("discNum3", 3);
    store.set_int("chance", -1);
    store.set_float("discNum3time", 754.25f);
    store.set_float("dash", exact);
    // A whole number written as a float, so that the type check at the end can tell whether the
    // file turned it into an integer.
    store.set_float("health", 5.0f);
    store.set_string("level", "room");
    store.set_string("highscoreTable", "{\"entries\":[]}");
    store.set_int("gone", 7);
    store.remove("gone");
  }
  SettingsStore reopened;
  LogCapture log;
  ASSERT_TRUE(reopened.open(file_));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reopened.get_int("discNum3", 0), 3);
  EXPECT_EQ(reopened.get_int("chance", 70), -1);
  // Exact comparison is right here: a float widened to SQLite's 64-bit real and narrowed again
  // loses nothing.
  EXPECT_EQ(reopened.get_float("discNum3time", 0), 754.25f);
  EXPECT_EQ(reopened.get_float("dash", 0), exact);
  EXPECT_EQ(reopened.get_string("level", ""), "room");
  EXPECT_EQ(reopened.get_string("highscoreTable", ""), "{\"entries\":[]}");
  EXPECT_FALSE(reopened.has_key("gone"));
  EXPECT_EQ(reopened.get_int("gone", 9), 9);
  // The float 5.0 stays a float in the file rather than becoming the integer 5.
  EXPECT_EQ(query_one(file_, "SELECT typeof(value) FROM settings WHERE key = 'health'"), "real");
  EXPECT_EQ(query_one(file_, "SELECT typeof(value) FROM settings WHERE key = 'discNum3'"), "integer");
}

TEST_F(SettingsStoreTest, EveryWriteIsCommittedWhenTheCallReturns) {
  SettingsStore writer;
  ASSERT_TRUE(writer.open(file_));
  // Write-ahead mode is recorded in the database file, which is why a separate connection can see
  // it.
  EXPECT_EQ(query_one(file_, "PRAGMA journal_mode"), "wal");
  writer.set_int("sounds", 1);
  // Another connection sees the write while the writer is still open: no batching.
  EXPECT_EQ(query_one(file_, "SELECT value FROM settings WHERE key = 'sounds'"), "1");
  SettingsStore second;
  ASSERT_TRUE(second.open(file_));
  writer.set_float("player_exp", 40.0f);
  // Both stores are open at once and each must see what the other just wrote. A store that
  // answered from values loaded at open would return -1 here.
  EXPECT_EQ(second.get_float("player_exp", -1), 40.0f);
  second.set_string("level", "cave");
  EXPECT_EQ(writer.get_string("level", ""), "cave");
}

// Six threads race to create the same file, for five rounds. None may take the half-made file of
// another for a damaged one, move it aside or fall back to memory.
TEST_F(SettingsStoreTest, CopiesOpeningANewFileAtOnceAllSucceed) {
  for (int round = 0; round < 5; ++round) {
    fs::remove(file_);
    // The side files go with the main one: a log left from the round before would belong to a
    // database that no longer exists.
    fs::remove(file_.string() + "-wal");
    fs::remove(file_.string() + "-shm");
    LogCapture log;
    std::vector<std::thread> copies;
    std::atomic<int> persistent{0};
    for (int copy = 0; copy < 6; ++copy)
      copies.emplace_back([&, copy] {
        // The copy number is captured by value because the loop moves on while the thread runs;
        // the rest is shared by reference.
        SettingsStore store;
        if (store.open(file_)) ++persistent;
        store.set_int("copy" + std::to_string(copy), copy);
      });
    // The threads use locals of this round, so they must end before those are read or go out of
    // scope.
    for (std::thread& t : copies) t.join();
    EXPECT_EQ(persistent.load(), 6);
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(aside_files().empty());
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
    // A store that had fallen back to memory would have taken its write without an error, so the
    // values are checked in the file.
    for (int copy = 0; copy < 6; ++copy) EXPECT_EQ(store.get_int("copy" + std::to_string(copy), -1), copy);
  }
}

TEST_F(SettingsStoreTest, AWriteOfAnotherTypeReplacesTheValueAndItsType) {
  SettingsStore store;
  store.set_string("k", "text");
  store.set_int("k", 4);
  EXPECT_EQ(store.get_int("k", 0), 4);
  store.set_float("k", 4.75f);
  EXPECT_EQ(store.get_float("k", 0), 4.75f);
  store.set_string("k", "again");
  EXPECT_EQ(store.get_string("k", ""), "again");
}

TEST_F(SettingsStoreTest, NumbersConvertBetweenIntAndFloat) {
  struct Case {
    float stored;
    int read_as_int;
  };
  // Reading a float as an int rounds to the nearest, with halves going to the even neighbour: 2.5
  // gives 2 and 3.5 gives 4. Values beyond the range of int stop at its limits.
  const Case cases[] = {{3.0f, 3},
                        {2.5f, 2},
                        {3.5f, 4},
                        {-2.5f, -2},
                        {0.49f, 0},
                        {-0.6f, -1},
                        {1e20f, std::numeric_limits<int>::max()},
                        {-1e20f, std::numeric_limits<int>::min()}};
  SettingsStore store;
  LogCapture log;
  for (const Case& c : cases) {
    store.set_float("skill", c.stored);
    // The default of 99 matches no expected result, so a read that gave up would show.
    EXPECT_EQ(store.get_int("skill", 99), c.read_as_int) << "stored " << c.stored;
  }
  store.set_int("backpack_size", 3);
  EXPECT_EQ(store.get_float("backpack_size", 0), 3.0f);
  store.set_int("big", std::numeric_limits<int>::max());
  // A float cannot hold 2147483647 exactly; the nearest is 2147483648. The expected value goes
  // through the same conversion.
  EXPECT_EQ(store.get_float("big", 0), static_cast<float>(std::numeric_limits<int>::max()));
  EXPECT_TRUE(log.lines().empty());
}

// Four wrong reads give two lines. The warning is counted by key, not by call or by requested
// type: 'level' is read as an int and as a float and still warns once.
TEST_F(SettingsStoreTest, TextAndNumbersDoNotMixAndWarnOncePerKey) {
  SettingsStore store;
  store.set_string("level", "room");
  store.set_int("discNum2", 2);
  LogCapture log;
  EXPECT_EQ(store.get_int("level", 7), 7);
  EXPECT_EQ(store.get_float("level", 1.5f), 1.5f);
  EXPECT_EQ(store.get_string("discNum2", "none"), "none");
  EXPECT_EQ(store.get_string("discNum2", "none"), "none");
  EXPECT_EQ(log.count("key 'level'"), 1);
  EXPECT_EQ(log.count("key 'discNum2'"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
  // The values themselves are untouched by the wrong reads.
  EXPECT_EQ(store.get_string("level", ""), "room");
  EXPECT_EQ(store.get_int("discNum2", 0), 2);
}

TEST_F(SettingsStoreTest, ImpossibleStoredValuesReadAsDefaultsWithOneWarning) {
  {
    // Opened and closed only to create the table that the SQL below fills.
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
  }
  run_sql(file_,
          "INSERT INTO settings VALUES('blob', x'00ff');"
          "INSERT INTO settings VALUES('huge', 9000000000);");
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  LogCapture log;
  EXPECT_EQ(store.get_int("blob", 5), 5);
  EXPECT_EQ(store.get_float("blob", 5), 5.0f);
  EXPECT_EQ(store.get_string("blob", "d"), "d");
  // 9000000000 does not fit in an int, and unlike an oversized float it is not cut to the limit:
  // the default comes back with a warning.
  EXPECT_EQ(store.get_int("huge", -3), -3);
  EXPECT_EQ(store.get_float("huge", 0), 9e9f);  // as a float it is a fine number
  EXPECT_EQ(log.count("key 'blob'"), 1);
  EXPECT_EQ(log.count("key 'huge'"), 1);
  EXPECT_TRUE(log.contains(file_.string()));
}

TEST_F(SettingsStoreTest, NotANumberIsNotSaved) {
  SettingsStore store;
  store.set_float("dash", 0.25f);
  LogCapture log;
  // SQLite turns a bound NaN into NULL, so it could not be kept as a number. The write is refused
  // with a warning and the earlier 0.25 stays; infinity below is accepted.
  store.set_float("dash", std::nanf(""));
  EXPECT_EQ(log.count("'dash' not saved"), 1);
  EXPECT_EQ(store.get_float("dash", 0), 0.25f);
  store.set_float("far", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.get_float("far", 0), std::numeric_limits<float>::infinity());
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredLiterally) {
  // Keys that would change the statement, match as a pattern or be cut short if they were pasted
  // into SQL or passed as C strings. The one with a zero byte needs its length of 10 spelled out,
  // or the constructor would stop after "nul".
  const std::string keys[] = {"'; DROP TABLE settings; --",
                              "a\"b'c",
                              "100%_",
                              "",
                              "  spaced  ",
                              "discNum1); DELETE FROM settings; SELECT (1",
                              "k\xc3\xa9y",
                              std::string("nul\0inside", 10),
                              "?1"};
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
    int n = 0;
    // The keys get the numbers 1, 2, 3 and so on, so two keys that ended up in one row would show
    // as a wrong number.
    for (const std::string& key : keys) store.set_int(key, ++n);
    store.set_string("value", "x'); DROP TABLE settings; --");
    store.set_int("100%abc", -50);
  }
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  int n = 0;
  for (const std::string& key : keys) EXPECT_EQ(store.get_int(key, 0), ++n) << "key [" << key << "]";
  EXPECT_EQ(store.get_string("value", ""), "x'); DROP TABLE settings; --");
  EXPECT_FALSE(store.has_key("100%"));  // no pattern matching on keys
  EXPECT_FALSE(store.has_key("nul"));   // the whole key counts, past a zero byte too
  // Nine keys from the list plus the two written after it make 11 rows, so nothing was dropped,
  // deleted or merged.
  EXPECT_EQ(query_one(file_, "SELECT count(*) FROM settings"), std::to_string(std::size(keys) + 2));
}

// Every kind of unusable file ends the same way: moved aside untouched, one warning line,
// a fresh file that keeps new writes.
TEST_F(SettingsStoreTest, DamagedFilesAreKeptAsideAndAFreshFileStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // Writes 400 values of 40 characters, at least 16000 bytes, so the file spans several pages and
  // the cuts below hit real content. The store closes at the end of the lambda, before the damage
  // is done.
  const auto valid_store_with_values = [](const fs::path& file) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    for (int i = 0; i < 400; ++i) store.set_string("unlock_" + std::to_string(i), std::string(40, 'x'));
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { write_bytes(f, "this is not a database\n\x01\x02\x03"); }},
      {"a database of something else",
       [](const fs::path& f) {
         // A perfectly valid SQLite file, but without a settings table.
         run_sql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
       }},
      {"a settings table of another layout",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE settings(key TEXT, kind INTEGER, value BLOB);"); }},
      {"a settings table without a value column",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE settings(key TEXT PRIMARY KEY, amount);"); }},
      {"a settings table keyed by numbers",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE settings(key INTEGER PRIMARY KEY, value);"); }},
      {"a settings table with a column the game cannot fill",
       [](const fs::path& f) {
         // An insert of a key and a value alone would break the NOT NULL rule of owner, so such a
         // table can be read but never written.
         run_sql(f, "CREATE TABLE settings(key TEXT PRIMARY KEY, value, owner TEXT NOT NULL);");
       }},
      {"a truncated file",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"a cut-off header",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         // The header of an SQLite file is 100 bytes long, so this cut falls inside it.
         fs::resize_file(f, 60);
       }},
      {"a scribbled page",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         std::string bytes = read_bytes(f);
         // Overwrites bytes 4096 to 8191 and leaves the header intact, so the file still looks
         // like a database at its start.
         std::memset(bytes.data() + 4096, 0x5a, 4096);
         write_bytes(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(file_);
    const std::string original = read_bytes(file_);

    LogCapture log;
    SettingsStore store;
    // Unlike trouble around a good file, damage still ends in a successful open, because a fresh
    // file takes the place of the old one.
    EXPECT_TRUE(store.open(file_));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_TRUE(store.persistent());

    const std::vector<fs::path> aside = aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.contains(aside[0].string()));
    EXPECT_EQ(read_bytes(aside[0]), original);

    // The fresh file starts empty. Nothing is salvaged, even where the damaged file still held
    // readable values.
    EXPECT_EQ(store.get_string("unlock_1", "default"), "default");
    store.set_int("discNum1", 1);
    SettingsStore reopened;
    EXPECT_TRUE(reopened.open(file_));
    EXPECT_EQ(reopened.get_int("discNum1", 0), 1);
    // The capture is still running, so this also shows that opening the fresh file again brings no
    // further warning.
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

// Trouble around a good file is not damage: the file, its side files and the player's
// progress stay as they are, and the session plays from memory with what could be read.
TEST_F(SettingsStoreTest, TroubleAroundTheFileLeavesItAndPlaysFromMemory) {
  // SQLite names its two side files by adding these endings to the path of the database.
  const fs::path wal = file_.string() + "-wal";
  const fs::path shm = file_.string() + "-shm";
  // Shared by the two lambdas below, so the release closes the same connection that the hold
  // opened.
  sqlite3* holder = nullptr;
  const auto hold_the_file = [&] {
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
  };
  const auto release_the_file = [&] {
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    holder = nullptr;
  };
  // The progress itself is sound in these cases, so the session must read it although it cannot
  // save. Each undo removes the obstacle, and the file must then open without a warning.
  const Untouchable cases[] = {
      {"the write-ahead log's path is a directory", [&] { fs::create_directory(wal); }, "-wal' is a directory", true,
       [&] { fs::remove(wal); }},
      {"the shared-memory path is a FIFO", [&] { ASSERT_EQ(::mkfifo(shm.c_str(), 0600), 0); }, "-shm' is a FIFO", true,
       [&] { fs::remove(shm); }},
      {"another program holds the file past the wait", hold_the_file, "in use by another program", true,
       release_the_file},
  };
  for (const Untouchable& c : cases) expect_left_as_it_is(c, false);
}

// Root reads and writes whatever the mode bits say, so these run as an unprivileged user.
TEST_F(SettingsStoreTest, ReadOnlyAndUnreadableFilesKeepTheirProgress) {
  // Replaces the whole mode and does not add to it, so a bit left out here is taken away.
  const auto set_mode = [](const fs::path& path, fs::perms mode) { fs::permissions(path, mode); };
  const Untouchable cases[] = {
      {"a read-only file",
       [&] { set_mode(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
       "cannot be written", true, [&] { set_mode(file_, fs::perms::owner_read | fs::perms::owner_write); }},
      {"a file that cannot be read", [&] { set_mode(file_, fs::perms::none); }, "Permission denied", false,
       [&] { set_mode(file_, fs::perms::owner_read | fs::perms::owner_write); }},
      {"a folder that cannot be written",
       [&] {
         // The file keeps its own mode and the folder can still be searched. What is lost is the
         // right to create files in it, which SQLite needs for its side files.
         set_mode(dir_,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       "", true, [&] { set_mode(dir_, fs::perms::owner_all); }},
  };
  for (const Untouchable& c : cases) expect_left_as_it_is(c, true);
}

// Only a regular file is ever opened: anything else at the path is refused, untouched, and
// never read (a FIFO would block for ever). Symlinks are followed to a regular file only,
// and nothing is renamed through one.
TEST_F(SettingsStoreTest, PathsThatAreNotRegularFilesAreRefused) {
  const auto replace_with = [&](const std::function<void()>& make) {
    // The returned function runs later, from the table of cases, so make is copied into it; a
    // reference would outlive the argument.
    return [&, make] {
      // The progress file has to go first: making a directory, a FIFO or a symlink fails where
      // something already exists.
      fs::remove(file_);
      make();
    };
  };
  const auto link_to = [&](const fs::path& target) {
    // The target is copied for the same reason: the argument is gone by the time the link is made.
    return replace_with([&, target] { fs::create_symlink(target, file_); });
  };
  const fs::path elsewhere = dir_ / "elsewhere";
  const Untouchable cases[] = {
      {"a directory", replace_with([&] {
         fs::create_directory(file_);
         // A file inside the directory, so the listing would show it if the store emptied or
         // replaced the directory.
         write_bytes(file_ / "kept", "x");
       }),
       "is a directory, not a settings file", false, nullptr},
      {"a FIFO", replace_with([&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); }), "is a FIFO", false, nullptr},
      {"a symlink to a device", link_to("/dev/null"), "is a symlink to a device", false, nullptr},
      {"a symlink to a directory", link_to(dir_), "is a symlink to a directory", false, nullptr},
      {"a symlink to nothing", link_to(dir_ / "gone.db"), "is a symlink to nothing", false, nullptr},
      {"a symlink to a damaged file", replace_with([&] {
         fs::create_directory(elsewhere);
         // Found directly at the path, this content would be moved aside as damaged. Behind a link
         // both the link and its target have to stay, and the listing covers the folder of the
         // target as well.
         write_bytes(elsewhere / "broken.db", "not a database at all");
         fs::create_symlink(elsewhere / "broken.db", file_);
       }),
       "is a symlink", false, nullptr},
  };
  for (const Untouchable& c : cases) expect_left_as_it_is(c, false);
}

TEST_F(SettingsStoreTest, ASymlinkToAGoodFileIsFollowed) {
  const fs::path real = dir_ / "elsewhere" / "real.db";
  fs::create_directory(real.parent_path());
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(real));
    store.set_int("discNum3", 3);
  }
  fs::create_symlink(real, file_);
  LogCapture log;
  {
    SettingsStore store;
    EXPECT_TRUE(store.open(file_));
    EXPECT_EQ(store.get_int("discNum3", 0), 3);
    store.set_int("discNum4", 4);
  }
  EXPECT_TRUE(log.lines().empty());
  // The link must survive the write. Had the store put a new file in its place, the progress would
  // split into two files.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(query_one(real, "SELECT value FROM settings WHERE key = 'discNum4'"), "4");
}

// The table is judged by its columns: a table made by other SQL with the same meaning is ours.
TEST_F(SettingsStoreTest, ASettingsTableWithOurColumnsIsUsedWhateverSqlMadeIt) {
  // These differ in letter case, declared types, NOT NULL and STRICT. The extra note column is
  // accepted because it may stay empty, unlike the required owner column in the test of damaged
  // files.
  const char* tables[] = {
      "create table settings(key text primary key not null, value any not null) strict",
      "CREATE TABLE Settings ( \"key\" VARCHAR(64) PRIMARY KEY, value )",
      "CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY, note TEXT) STRICT",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    reset_dir();
    // The columns are named because the third table has three, and an insert without names would
    // need a value for each.
    run_sql(file_, std::string(table) + "; INSERT INTO settings(key, value) VALUES('discNum3', 3);");
    LogCapture log;
    {
      SettingsStore store;
      EXPECT_TRUE(store.open(file_));
      EXPECT_EQ(store.get_int("discNum3", 0), 3);
      store.set_float("player_exp", 2.5f);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(aside_files().empty());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(file_));
    EXPECT_EQ(reopened.get_float("player_exp", 0), 2.5f);
  }
}

TEST_F(SettingsStoreTest, SideFilesTravelWithTheDamagedFileAndNamesNeverClash) {
  write_bytes(file_, "garbage one");
  // If this log stayed behind, it would lie beside the fresh file under the name that SQLite looks
  // for.
  write_bytes(fs::path(file_.string() + "-wal"), "stale log");
  {
    LogCapture log;
    SettingsStore store;
    EXPECT_TRUE(store.open(file_));
  }
  write_bytes(file_, "garbage two");  // damaged again within the same second
  {
    LogCapture log;
    SettingsStore store;
    EXPECT_TRUE(store.open(file_));
    store.set_int("music", 1);
  }
  const std::vector<fs::path> aside = aside_files();
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(aside[0], aside[1]);
  std::vector<std::string> contents{read_bytes(aside[0]), read_bytes(aside[1])};
  // A folder is listed in no particular order, so the contents are sorted before they are
  // compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage one", "garbage two"}));
  // Picks the file from the first round by its content, since only that one had a log to take
  // along.
  const fs::path first_aside = read_bytes(aside[0]) == "garbage one" ? aside[0] : aside[1];
  EXPECT_EQ(read_bytes(first_aside.string() + "-wal"), "stale log");
  SettingsStore store;
  EXPECT_TRUE(store.open(file_));
  EXPECT_EQ(store.get_int("music", 0), 1);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAdoptedWithoutComplaint) {
  // SQLite treats a file of zero bytes as an empty database, so there is nothing to move aside or
  // warn about.
  write_bytes(file_, "");
  LogCapture log;
  SettingsStore store;
  EXPECT_TRUE(store.open(file_));
  store.set_int("sounds", 1);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(aside_files().empty());
  SettingsStore reopened;
  EXPECT_TRUE(reopened.open(file_));
  EXPECT_EQ(reopened.get_int("sounds", 0), 1);
}

TEST_F(SettingsStoreTest, AnUnusableFolderFallsBackToMemory) {
  // A plain file stands where the data folder should be, so the folder can be neither used nor
  // created.
  const fs::path not_a_folder = dir_ / "plain-file";
  write_bytes(not_a_folder, "x");
  LogCapture log;
  SettingsStore store;
  EXPECT_FALSE(store.open_in(not_a_folder));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(not_a_folder.string()));
  EXPECT_FALSE(store.persistent());
  store.set_int("discNum0", 0);
  // The stored 0 is read with a default of -1, which tells a kept value from a missing one.
  EXPECT_EQ(store.get_int("discNum0", -1), 0);
  EXPECT_EQ(read_bytes(not_a_folder), "x");
}

TEST_F(SettingsStoreTest, CloseReturnsToAnEmptyMemoryStore) {
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  store.set_int("discNum1", 1);
  store.close();
  EXPECT_FALSE(store.persistent());
  // Closing drops the values of the file from the session and does not carry them over into
  // memory.
  EXPECT_EQ(store.get_int("discNum1", 0), 0);
  store.set_int("only_in_memory", 1);
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.get_int("discNum1", 0), 1);
  // It works the other way round too: values set while no file was open are not written into the
  // file that is opened next.
  EXPECT_FALSE(store.has_key("only_in_memory"));
}

TEST_F(SettingsStoreTest, DefaultDataFolderIsTheUsersDataFolder) {
  // Point the user's data folder into the test folder so the test leaves the real one alone.
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the setenv below may invalidate the pointer from getenv. After that
  // saved only tells whether the variable was set at all.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  const fs::path data_dir = SettingsStore::default_data_dir();
  // The variable is restored before the first check, so a failure below cannot leave later tests
  // with a changed environment.
  if (saved)
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(data_dir, dir_ / "gatecrawl");  // one level named after the game
  SettingsStore store;
  // The folder does not exist yet, so this also shows that open_in creates it.
  EXPECT_TRUE(store.open_in(data_dir));
  EXPECT_TRUE(fs::exists(data_dir / "settings.db"));
}

// A write that fails mid-session (here: another program keeps the file locked past the wait)
// moves the session to memory with what the file held: one warning, not one per write.
TEST_F(SettingsStoreTest, AFailedWriteKeepsTheSessionGoingFromMemory) {
  write_progress();
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
  // Takes the write lock only. In write-ahead mode others can still read, so the store can load
  // what the file holds once its write has failed.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  // This write waits for the lock, fails and moves the session to memory. The next two calls then
  // go to memory and add no line.
  store.set_int("discNum4", 4);
  store.set_string("level", "cave");
  store.remove("discNum3");
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("will not be saved")) << log.lines()[0];
  // The one warning names the key whose write failed.
  EXPECT_TRUE(log.contains("discNum4")) << log.lines()[0];
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.get_int("discNum4", 0), 4);
  EXPECT_EQ(store.get_string("level", ""), "cave");
  EXPECT_FALSE(store.has_key("discNum3"));
  EXPECT_EQ(store.get_float("player_exp", 0), 40.5f);
  SettingsStore reopened;
  ASSERT_TRUE(reopened.open(file_));
  // The removal happened in memory only; the file still holds the 3 from before.
  EXPECT_EQ(reopened.get_int("discNum3", 0), 3);
  EXPECT_FALSE(reopened.has_key("discNum4"));
}

TEST_F(SettingsStoreTest, WarningsQuoteOnlyTheStartOfALongKey) {
  // 100010 characters with a line break near the start, to check both the length and the escaping
  // of a quoted key.
  const std::string key = "line\nbreak" + std::string(100000, 'k');
  SettingsStore store;
  store.set_string(key, "text");
  LogCapture log;
  EXPECT_EQ(store.get_int(key, 7), 7);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_LT(log.lines()[0].size(), 200u) << log.lines()[0];
  // The line break appears as the four characters \x0a, which keeps the warning on one line.
  EXPECT_TRUE(log.contains("'line\\x0abreakkk")) << log.lines()[0];
  // An ellipsis before the closing quote shows that the key was cut.
  EXPECT_TRUE(log.contains("\u2026'")) << log.lines()[0];
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}

// Every write is one synced transaction, so a writer killed at any moment leaves the file as
// it was after some whole write: never corrupt, never half a value, nothing it reported done
// missing, and never a reason to move the file aside.
TEST_F(SettingsStoreTest, AWriterKilledMidWriteLeavesAnIntactStore) {
  constexpr int rounds = 60;
  constexpr int slots = 8;
  // Several pages long, so a torn write would show as a value cut short or mixed.
  const auto payload = [](int round, int n) {
    // The text starts with the round and the write number, and the filler letter depends on both:
    // round 2, write 5 gives (14 + 5) % 26 = 19, the letter t. Successive writes to one slot are 8
    // apart and so differ in letter.
    return std::to_string(round) + ":" + std::to_string(n) + ":" +
           std::string(6000, static_cast<char>('a' + (round * 7 + n) % 26));
  };
  std::map<int, std::string> expected;  // slot -> the value it must hold
  // A fixed seed repeats the same counts and delays in each run, though the exact moment of the
  // kill still depends on the machine.
  std::mt19937 random(20261224);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The child sends the number of each finished write through this pipe, which is how the parent
    // knows what must be in the file.
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    // Empties the output buffer before the fork, which would otherwise copy the pending text into
    // the child.
    std::fflush(stdout);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(reports[0]);
      SettingsStore store;
      // _exit ends the child without running the teardown of the test, which would delete the
      // folder under the parent. The codes 3 and 4 tell a failed open from a failed report.
      if (!store.open(file_)) ::_exit(3);
      // Has no end of its own: the writer goes on until the parent kills it.
      for (int n = 0;; ++n) {
        store.set_string("slot" + std::to_string(n % slots), payload(round, n));
        if (::write(reports[1], &n, sizeof n) != sizeof n) ::_exit(4);  // n is on disk
      }
    }
    ::close(reports[1]);
    const int wait_for = static_cast<int>(random() % 12) + 1;
    int done = -1;
    // Stops once wait_for writes are reported. Numbers start at 0, so done + 1 is the count:
    // waiting for 5 ends with done at 4.
    for (int n; done + 1 < wait_for && ::read(reports[0], &n, sizeof n) == sizeof n;) done = n;
    // A further delay of up to 2999 microseconds, so that the kill lands at different points
    // within a write.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    // A writer that left through one of its exits was not killed mid-write, and the round would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
    // Collects reports sent between the last read and the kill. The writer is dead and the parent
    // has closed its own writing end, so the read finishes at the end of the data and does not
    // block.
    for (int n; ::read(reports[0], &n, sizeof n) == sizeof n;) done = n;
    ::close(reports[0]);
    ASSERT_GE(done, 0);

    // Every reported write is there; the one in flight at the kill may or may not be.
    for (int n = std::max(0, done - slots + 1); n <= done; ++n) expected[n % slots] = payload(round, n);
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(aside_files().empty());
    // Asks SQLite itself to check the structure of the file; "ok" means that it found nothing
    // wrong.
    EXPECT_EQ(query_one(file_, "PRAGMA quick_check"), "ok");
    // A report follows each write before the next one starts, so at most one write can be stored
    // without a report. With done at 10 it is write 11, in slot 3.
    const int in_flight = (done + 1) % slots;
    for (const auto& [slot, value] : expected) {
      const std::string stored = store.get_string("slot" + std::to_string(slot), "<absent>");
      if (slot == in_flight && stored == payload(round, done + 1)) {
        // The unreported write did reach the file, so it becomes the value that later rounds must
        // find in this slot.
        expected[slot] = stored;
        continue;
      }
      // The start holds the round and write number, so a failure here shows in a short message
      // which write was found, before the comparison of the full text.
      EXPECT_EQ(stored.substr(0, 16), value.substr(0, 16)) << "slot " << slot;
      EXPECT_EQ(stored, value) << "slot " << slot;
    }
  }
}

}  // namespace
}  // namespace gc
