#include "platform/store/settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/log.hpp"

namespace gc {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("gatecrawl-store-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    file_ = dir_ / SettingsStore::file_name;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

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
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  static std::string query_one(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }
  std::vector<fs::path> aside_files() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        out.push_back(entry.path());
    }
    return out;
  }

  fs::path dir_;
  fs::path file_;
};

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
    store.set_int("discNum3", 3);
    store.set_int("chance", -1);
    store.set_float("discNum3time", 754.25f);
    store.set_float("dash", exact);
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
  EXPECT_EQ(query_one(file_, "PRAGMA journal_mode"), "wal");
  writer.set_int("sounds", 1);
  // Another connection sees the write while the writer is still open: no batching.
  EXPECT_EQ(query_one(file_, "SELECT value FROM settings WHERE key = 'sounds'"), "1");
  SettingsStore second;
  ASSERT_TRUE(second.open(file_));
  writer.set_float("player_exp", 40.0f);
  EXPECT_EQ(second.get_float("player_exp", -1), 40.0f);
  second.set_string("level", "cave");
  EXPECT_EQ(writer.get_string("level", ""), "cave");
}

TEST_F(SettingsStoreTest, CopiesOpeningANewFileAtOnceAllSucceed) {
  for (int round = 0; round < 5; ++round) {
    fs::remove(file_);
    fs::remove(file_.string() + "-wal");
    fs::remove(file_.string() + "-shm");
    LogCapture log;
    std::vector<std::thread> copies;
    std::atomic<int> persistent{0};
    for (int copy = 0; copy < 6; ++copy)
      copies.emplace_back([&, copy] {
        SettingsStore store;
        if (store.open(file_)) ++persistent;
        store.set_int("copy" + std::to_string(copy), copy);
      });
    for (std::thread& t : copies) t.join();
    EXPECT_EQ(persistent.load(), 6);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(aside_files().empty());
    SettingsStore store;
    ASSERT_TRUE(store.open(file_));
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
  const Case cases[] = {{3.0f, 3},   {2.5f, 2},    {3.5f, 4},    {-2.5f, -2}, {0.49f, 0},
                        {-0.6f, -1}, {1e20f, std::numeric_limits<int>::max()},
                        {-1e20f, std::numeric_limits<int>::min()}};
  SettingsStore store;
  LogCapture log;
  for (const Case& c : cases) {
    store.set_float("skill", c.stored);
    EXPECT_EQ(store.get_int("skill", 99), c.read_as_int) << "stored " << c.stored;
  }
  store.set_int("backpack_size", 3);
  EXPECT_EQ(store.get_float("backpack_size", 0), 3.0f);
  store.set_int("big", std::numeric_limits<int>::max());
  EXPECT_EQ(store.get_float("big", 0), static_cast<float>(std::numeric_limits<int>::max()));
  EXPECT_TRUE(log.lines().empty());
}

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
  store.set_float("dash", std::nanf(""));
  EXPECT_EQ(log.count("'dash' not saved"), 1);
  EXPECT_EQ(store.get_float("dash", 0), 0.25f);
  store.set_float("far", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.get_float("far", 0), std::numeric_limits<float>::infinity());
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredLiterally) {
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
  EXPECT_EQ(query_one(file_, "SELECT count(*) FROM settings"), std::to_string(std::size(keys) + 2));
}

// Every kind of unusable file ends the same way: moved aside untouched, one warning line,
// a fresh file that keeps new writes.
TEST_F(SettingsStoreTest, DamagedFilesAreKeptAsideAndAFreshFileStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const auto valid_store_with_values = [](const fs::path& file) {
    SettingsStore store;
    ASSERT_TRUE(store.open(file));
    for (int i = 0; i < 400; ++i) store.set_string("unlock_" + std::to_string(i), std::string(40, 'x'));
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { write_bytes(f, "this is not a database\n\x01\x02\x03"); }},
      {"a database of something else",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); }},
      {"a settings table of another layout",
       [](const fs::path& f) { run_sql(f, "CREATE TABLE settings(key TEXT, kind INTEGER, value BLOB);"); }},
      {"a truncated file",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"a cut-off header",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         fs::resize_file(f, 60);
       }},
      {"a scribbled page",
       [&](const fs::path& f) {
         valid_store_with_values(f);
         std::string bytes = read_bytes(f);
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
    EXPECT_TRUE(store.open(file_));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_TRUE(store.persistent());

    const std::vector<fs::path> aside = aside_files();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.contains(aside[0].string()));
    EXPECT_EQ(read_bytes(aside[0]), original);

    EXPECT_EQ(store.get_string("unlock_1", "default"), "default");
    store.set_int("discNum1", 1);
    SettingsStore reopened;
    EXPECT_TRUE(reopened.open(file_));
    EXPECT_EQ(reopened.get_int("discNum1", 0), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(SettingsStoreTest, SideFilesTravelWithTheDamagedFileAndNamesNeverClash) {
  write_bytes(file_, "garbage one");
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
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage one", "garbage two"}));
  const fs::path first_aside = read_bytes(aside[0]) == "garbage one" ? aside[0] : aside[1];
  EXPECT_EQ(read_bytes(first_aside.string() + "-wal"), "stale log");
  SettingsStore store;
  EXPECT_TRUE(store.open(file_));
  EXPECT_EQ(store.get_int("music", 0), 1);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAdoptedWithoutComplaint) {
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
  const fs::path not_a_folder = dir_ / "plain-file";
  write_bytes(not_a_folder, "x");
  LogCapture log;
  SettingsStore store;
  EXPECT_FALSE(store.open_in(not_a_folder));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(not_a_folder.string()));
  EXPECT_FALSE(store.persistent());
  store.set_int("discNum0", 0);
  EXPECT_EQ(store.get_int("discNum0", -1), 0);
  EXPECT_EQ(read_bytes(not_a_folder), "x");
}

TEST_F(SettingsStoreTest, CloseReturnsToAnEmptyMemoryStore) {
  SettingsStore store;
  ASSERT_TRUE(store.open(file_));
  store.set_int("discNum1", 1);
  store.close();
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.get_int("discNum1", 0), 0);
  store.set_int("only_in_memory", 1);
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.get_int("discNum1", 0), 1);
  EXPECT_FALSE(store.has_key("only_in_memory"));
}

TEST_F(SettingsStoreTest, DefaultDataFolderIsTheUsersDataFolder) {
  // Point the user's data folder into the test folder so the test leaves the real one alone.
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  const fs::path data_dir = SettingsStore::default_data_dir();
  if (saved)
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(data_dir.string().starts_with(dir_.string())) << data_dir;
  EXPECT_NE(data_dir.string().find("gatecrawl"), std::string::npos) << data_dir;
  EXPECT_TRUE(fs::is_directory(data_dir)) << data_dir;
  SettingsStore store;
  EXPECT_TRUE(store.open_in(data_dir));
  EXPECT_TRUE(fs::exists(data_dir / "settings.db"));
}

}  // namespace
}  // namespace gc
