#include "platform/store/data_folder.hpp"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace gc {
namespace {

constexpr const char* game_folder = "gatecrawl";
constexpr const char* side_suffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path absolute_from_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path = value;
  return path.is_absolute() ? path : std::filesystem::path{};
}

bool exists_at(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::filesystem::path user_data_dir() {
  std::filesystem::path base = absolute_from_env("XDG_DATA_HOME");
  if (base.empty()) {
    const std::filesystem::path home = absolute_from_env("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  return base / game_folder;
}

std::filesystem::path bring_over_from_old_folder(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path old_dir = dir / game_folder;
  const std::filesystem::path old_file = old_dir / name;
  const std::filesystem::path new_file = dir / name;
  std::error_code ec;
  // Only a plain file moves: a symlink moved up one level could point elsewhere.
  if (exists_at(new_file) || !std::filesystem::is_regular_file(std::filesystem::symlink_status(old_file, ec)))
    return dir;
  // Side files first: interrupted here, the next start finds the main file still in the old
  // folder and moves it next to its log. A failed move puts back what had moved, so the file
  // and its log stay together.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  for (const char* suffix : side_suffixes) {
    const std::filesystem::path side = old_file.string() + suffix;
    if (!exists_at(side)) continue;
    std::filesystem::rename(side, new_file.string() + suffix, ec);
    if (ec) break;
    moved.emplace_back(side, new_file.string() + suffix);
  }
  if (!ec) std::filesystem::rename(old_file, new_file, ec);
  if (ec) {
    std::error_code back;
    for (const auto& [from, to] : moved) std::filesystem::rename(to, from, back);
  }
  if (ec) {
    log_warning("settings: could not move '" + old_file.string() + "' to '" + new_file.string() + "' (" + ec.message() +
                "); using it where it is");
    return old_dir;
  }
  log_info("settings: moved '" + old_file.string() + "' to '" + new_file.string() + "', the game's data folder");
  std::filesystem::remove(old_dir, ec);  // only succeeds when nothing else is left in it
  return dir;
}

}  // namespace gc
