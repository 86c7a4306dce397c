/*
 * Renames a damaged file to a free, time-stamped name and then gives its side files the same new
 * stem, so the set still pairs up afterwards.
 */
#include "platform/store/damaged_file.hpp"

#include <ctime>
#include <system_error>

namespace gc {
namespace {

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path free_aside_name(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + utc_stamp();
  std::filesystem::path candidate = base;
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as taken; rename could
  // otherwise replace what holds the name.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::filesystem::path move_damaged_aside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path aside = free_aside_name(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  // Leaving before the side files are touched keeps the main file and its log together when the
  // rename fails.
  if (ec) {
    error = ec.message();
    return {};
  }
  // The side files belong to the damaged file; left behind, SQLite would apply a stale
  // write-ahead log to the fresh file.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path side = file.string() + suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
      std::filesystem::rename(side, aside.string() + suffix, ec);
  }
  return aside;
}

}  // namespace gc
