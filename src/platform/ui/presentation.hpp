#pragma once
// The presentation side of the engine in one call: the display (a window, or headless), the
// UI system (clicks, joysticks) and the render system (world, then canvases, then present).
//
//   gc::PresentationOptions p{options.headless, options.fullscreen, options.screenshot, options.touch};
//   gc::open_display(world, p);        // before input: it may fall back to headless
//   gc::install_input(world, ...);
//   gc::install_presentation(world, p);
//   ... frames ...
//   gc::save_screenshot(world, p.screenshot);
#include <string>

#include "platform/render/display.hpp"

namespace gc {

class World;
class RenderSystem;

struct PresentationOptions {
  bool headless = false;  // no window; set to true when no display can be opened
  bool fullscreen = false;
  std::string screenshot;  // "" = none; else every frame is kept for it
  bool touch = false;      // the on-screen controls are shown
};

// Opens the display once (later calls return the same one). When a window cannot be opened
// it runs headless and sets options.headless; Display::window_error() says why.
Display& open_display(World& world, PresentationOptions& options);

// Adds the UI and render systems (opening the display first if needed) and loads the sprite
// library; a malformed sprite file throws LoadError "FILE:LINE: REASON".
RenderSystem& install_presentation(World& world, PresentationOptions& options);
RenderSystem& install_presentation(World& world, const PresentationOptions& options);

// Window coordinates (as SDL events give them) -> logical pixels of the running world's
// display, through the letterbox; unchanged headless or before a display is open.
Vec2 window_to_logical(Vec2 window_point);

// Writes what the screen showed after the last frame; false (logged) when it cannot.
bool save_screenshot(World& world, const std::string& path);

}  // namespace gc
