/*
 * Sets up what the player sees: one display kept as a world service, the sprite library, the UI
 * system and the render system. The display is opened first, from the caller's options and any
 * stored player options, and the systems are added after it. On each overlay call the render
 * system gets the canvas widgets drawn over the world. The remaining functions look up the display
 * or the render system and cope with its absence.
 */
#include "platform/ui/presentation.hpp"

#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/player_options.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/player_settings.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace gc {

Display& open_display(World& world, PresentationOptions& options) {
  if (auto existing = world.find_service<Display>()) return *existing;
  DisplayOptions d;
  d.headless = options.headless;
  d.fullscreen = options.fullscreen;
  // The player's stored scale mode and window place, when the store was read first.
  if (const PlayerOptions* stored = world.find_service<PlayerOptions>()) {
    d.integer_scale = stored->integer_scale;
    // Without a remembered place the window fields keep the defaults of DisplayOptions.
    if (stored->window.known()) {
      d.window_x = stored->window.x;
      d.window_y = stored->window.y;
      d.window_width = stored->window.width;
      d.window_height = stored->window.height;
    }
  }
  std::shared_ptr<Display> display = Display::open(d);
  // Opening may have fallen back to headless, so the outcome is reported to the caller.
  options.headless = display->headless();
  world.set_service<Display>(display);
  return *display;
}

RenderSystem& install_presentation(World& world, PresentationOptions& options) {
  open_display(world, options);
  // The sprites are loaded before the next line looks one up for the icon.
  world.service<SpriteLibrary>().ensure_loaded(world);
  set_window_icon(world, "player/idle");
  world.service<MaterialLibrary>().set_world(&world);
  world.add_system<UiSystem>(world);
  // The display lives as a service, freed after every system (and so after the textures).
  std::shared_ptr<Display> display(world.find_service<Display>(), [](Display*) {});
  // The pointer made above has a deleter that does nothing, so the service stays the owner and the
  // display is not freed twice. The last argument is true when a screenshot path was given.
  RenderSystem& render = world.add_system<RenderSystem>(world, display, !options.screenshot.empty());
  // The canvases are drawn over the world, each widget in its rectangle.
  render.set_overlay([&world](RenderContext& ctx) {
    // The list is built anew on each call, so widgets hidden, added or destroyed since the last
    // frame need no bookkeeping here.
    const std::vector<Widget*> widgets = canvas_widgets(world);
    for (Widget* w : widgets) w->draw_ui(ctx, w->box());
    return widgets.size();
  });
  return render;
}

// Works on a copy, so a fall back to headless is not seen in the caller's options.
RenderSystem& install_presentation(World& world, const PresentationOptions& options) {
  PresentationOptions copy = options;
  return install_presentation(world, copy);
}

Vec2 window_to_logical(Vec2 window_point) {
  World* world = World::current();
  Display* display = world ? world->find_service<Display>() : nullptr;
  return display ? display->window_to_logical(window_point) : window_point;
}

bool save_screenshot(World& world, const std::string& path) {
  RenderSystem* r = world.system<RenderSystem>();
  if (!r) return false;
  return r->save_screenshot(path);
}

}  // namespace gc
