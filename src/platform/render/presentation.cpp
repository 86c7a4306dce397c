#include "platform/render/presentation.hpp"

#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_system.hpp"

namespace gc {

Display& open_display(World& world, PresentationOptions& options) {
  if (auto existing = world.find_service<Display>()) return *existing;
  DisplayOptions d;
  d.headless = options.headless;
  d.fullscreen = options.fullscreen;
  std::shared_ptr<Display> display = Display::open(d);
  options.headless = display->headless();
  world.set_service<Display>(display);
  return *display;
}

RenderSystem& install_presentation(World& world, PresentationOptions& options) {
  open_display(world, options);
  world.service<SpriteLibrary>().ensure_loaded(world);
  world.service<MaterialLibrary>().set_world(&world);
  world.add_system<UiSystem>(world);
  // The display lives as a service, freed after every system (and so after the textures).
  std::shared_ptr<Display> display(world.find_service<Display>(), [](Display*) {});
  return world.add_system<RenderSystem>(world, display, !options.screenshot.empty());
}

RenderSystem& install_presentation(World& world, const PresentationOptions& options) {
  PresentationOptions copy = options;
  return install_presentation(world, copy);
}

bool save_screenshot(World& world, const std::string& path) {
  RenderSystem* r = world.system<RenderSystem>();
  if (!r) return false;
  return r->save_screenshot(path);
}

}  // namespace gc
