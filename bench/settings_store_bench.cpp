// The settings store: durable int writes to a real file, reads, and the in-memory store for
// comparison. Writes wait for the disk (one synced commit each), so wall time is measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

// A settings file in a fresh temporary folder, removed with the fixture.
struct TempStore {
  // The random number in the folder name keeps runs from sharing a file, and the folder must exist
  // before the store opens in it.
  TempStore() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("gatecrawl-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    store.open_in(dir);
  }
  // The store is closed before its folder is deleted. Passing an error code keeps a failed removal
  // from throwing out of the destructor.
  ~TempStore() {
    store.close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  gc::SettingsStore store;
};

// The loops pick a key with i % 8, so that number must follow the length of this list.
const std::string keys[] = {"discNum1", "discNum2", "discNum3", "discNum4",
                            "discNum5", "discNum6", "discNum7", "backpack_size"};

// The value grows with i, so a key gets a new number each time it comes round: i = 9 writes 9 to
// discNum2.
void BM_DurableWriteThenReadInt(benchmark::State& state) {
  TempStore temp;
  int i = 0;
  for (auto _ : state) {
    const std::string& key = keys[i % 8];
    temp.store.set_int(key, i);
    benchmark::DoNotOptimize(temp.store.get_int(key, 0));
    ++i;
  }
}
BENCHMARK(BM_DurableWriteThenReadInt)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DurableWriteInt(benchmark::State& state) {
  TempStore temp;
  int i = 0;
  for (auto _ : state) temp.store.set_int(keys[i % 8], i), ++i;
}
BENCHMARK(BM_DurableWriteInt)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Every key is written before timing starts, so each read finds a stored value and not the
// fallback.
void BM_ReadIntFromFile(benchmark::State& state) {
  TempStore temp;
  for (const std::string& key : keys) temp.store.set_int(key, 1);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store.get_int(keys[i++ % 8], 0));
}
BENCHMARK(BM_ReadIntFromFile)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Nothing is written to this fresh store, so each read ends in the fallback of -1.
void BM_ReadAbsentIntFromFile(benchmark::State& state) {
  TempStore temp;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store.get_int("discNum0", -1));
}
BENCHMARK(BM_ReadAbsentIntFromFile)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Without open_in the store has no file; the loop otherwise equals BM_DurableWriteThenReadInt, so
// the difference is the cost of durability.
void BM_InMemoryWriteThenReadInt(benchmark::State& state) {
  gc::SettingsStore store;
  int i = 0;
  for (auto _ : state) {
    const std::string& key = keys[i % 8];
    store.set_int(key, i);
    benchmark::DoNotOptimize(store.get_int(key, 0));
    ++i;
  }
}
BENCHMARK(BM_InMemoryWriteThenReadInt)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
