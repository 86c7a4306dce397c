/*
 * Connects the presentation layer to a World: it registers the drawing and UI components by name,
 * opens the display as a world service, prepares the sprite and material libraries, and then adds
 * the UI system followed by the render system. The remaining functions find the display or the
 * render system again through the world, and have a fallback for when it is absent.
 */
#include "platform/render/presentation.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fan_mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/quad_batch.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_system.hpp"

namespace gc {

// The presentation components register here, in the file the program always links (it calls
// install_presentation): a registrar alone in an otherwise unreferenced object file of the
// engine library would be dropped by the linker.
GC_REGISTER_COMPONENT_AS(Camera, "Camera");
GC_REGISTER_COMPONENT_AS(SpriteRenderer, "SpriteRenderer");
GC_REGISTER_COMPONENT_AS(MeshRenderer, "MeshRenderer");
GC_REGISTER_COMPONENT_AS(QuadBatch, "QuadBatch");
GC_REGISTER_COMPONENT_AS(FanMesh, "FanMesh");
GC_REGISTER_COMPONENT_AS(ParticleEmitter, "ParticleEmitter");
GC_REGISTER_COMPONENT_AS(BloodSplash, "BloodSplash");
GC_REGISTER_COMPONENT_AS(ShellCasings, "ShellCasings");
GC_REGISTER_COMPONENT_AS(Canvas, "Canvas");
GC_REGISTER_COMPONENT_AS(UiRect, "UiRect");
GC_REGISTER_COMPONENT_AS(Text, "Text");
GC_REGISTER_COMPONENT_AS(Image, "Image");
GC_REGISTER_COMPONENT_AS(Button, "Button");
GC_REGISTER_COMPONENT_AS(Joystick, "Joystick");

// A display already in the world is returned as it is, with options neither read nor changed.
// Otherwise options.headless is overwritten with what the opened display reports, which may differ
// from what was asked for.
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

// The display must be opened first, because the render system is handed the pointer looked up
// further down.
RenderSystem& install_presentation(World& world, PresentationOptions& options) {
  open_display(world, options);
  world.service<SpriteLibrary>().ensure_loaded(world);
  world.service<MaterialLibrary>().set_world(&world);
  world.add_system<UiSystem>(world);
  // The display lives as a service, freed after every system (and so after the textures).
  std::shared_ptr<Display> display(world.find_service<Display>(), [](Display*) {});
  // The deleter above does nothing, so releasing this pointer never frees the display; the world's
  // service does that. The last argument is true only when a screenshot path was given.
  return world.add_system<RenderSystem>(world, display, !options.screenshot.empty());
}

// Works on a copy because the other overload writes the headless result back; callers using this
// one do not see that change.
RenderSystem& install_presentation(World& world, const PresentationOptions& options) {
  PresentationOptions copy = options;
  return install_presentation(world, copy);
}

// Uses the current world, and returns the point unchanged when there is no world or no display.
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
