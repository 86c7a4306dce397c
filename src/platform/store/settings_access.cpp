// The game reaches the store through the running world, so a test world or a second world
// never shares settings by accident. Kept apart from the store so that the store itself
// needs no world.
#include "platform/core/world.hpp"
#include "platform/store/settings_store.hpp"

namespace gc {

SettingsStore& settings() {
  if (World* running = World::current()) return running->service<SettingsStore>();
  // Code run outside any world (start-up, tools) still gets a working store.
  static SettingsStore outside_any_world;
  return outside_any_world;
}

SettingsStore& install_settings(World& world, const std::filesystem::path& data_dir) {
  auto store = std::make_shared<SettingsStore>();
  store->open_in(data_dir.empty() ? SettingsStore::default_data_dir() : data_dir);
  world.set_service(store);
  return *store;
}

}  // namespace gc
