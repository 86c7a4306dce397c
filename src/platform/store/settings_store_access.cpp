// The game reaches the store through the running world, so a test world or a second world
// never shares settings by accident. Kept apart from the store so that the store itself
// needs no world.
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/store/data_folder.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {

SettingsStore& settings() {
  if (World* running = World::current()) return running->service<SettingsStore>();
  // No store shared by everything outside a world: its values would leak from one use (or
  // test) into the next.
  throw std::logic_error("settings() needs a running world; code outside one is given its own SettingsStore");
}

SettingsStore& install_settings(World& world, const std::filesystem::path& data_dir) {
  auto store = std::make_shared<SettingsStore>();
  world.set_service(store);
  if (!data_dir.empty()) {
    store->open_in(data_dir);
    return *store;
  }
  const std::filesystem::path user_dir = SettingsStore::default_data_dir();
  if (user_dir.empty()) {
    log_warning(
        "settings: no data folder (neither XDG_DATA_HOME nor HOME names one); progress of this session "
        "will not be saved");
    return *store;
  }
  store->open_in(bring_over_from_old_folder(user_dir, SettingsStore::file_name));
  return *store;
}

}  // namespace gc
