#pragma once
// A world for the room-dressing tests: the dungeon fixtures' templates over the game's assets,
// and the chapter being played as the gate leaves it on the summary screen.
#include <filesystem>
#include <string>

#include "platform/core/engine.hpp"
#include "progression/SummaryUI.hpp"

namespace dressing_test {

inline void use_fixtures(gc::World& world) {
  world.assets().set_roots(
      {std::filesystem::path(GATECRAWL_TEST_DIR) / "dungeon/fixtures", gc::AssetStore::default_root()});
}

inline gc::TemplateRef fixture(gc::World& world, const std::string& name) {
  return gc::TemplateRef{name, &world.assets().template_blueprint(name)};
}

// The summary screen with `chapter` (1-based) as the gate writes it.
inline void play_chapter(gc::World& world, int chapter) {
  world.create_object("Summary")->add_component<SummaryUI>()->num = chapter;
}

}  // namespace dressing_test
