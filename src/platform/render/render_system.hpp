#pragma once
// RenderSystem: draws each frame. World renderers (sprites, meshes, quad batches, particles,
// world text) through the main camera sorted by sorting layer and order, then the overlay
// pass on top (the interface layer sets it: its canvases), then presents. Also keeps the input side's pointer mappings
// and cursor in step with the window (F11 is the interface layer's: it keeps the choice).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/system.hpp"
#include "platform/render/display.hpp"
#include "platform/render/render_context.hpp"

namespace gc {

class World;
class Renderer;
class Camera;

class RenderSystem : public System {
 public:
  RenderSystem(World& world, std::shared_ptr<Display> display, bool keep_frames);
  ~RenderSystem() override;
  const char* name() const override { return "render"; }

  void frame_begin() override;
  void render() override;

  // Draws over the world each frame and returns how many renderers it drew. Renderers that
  // answer drawn_in_overlay() are left to it.
  using OverlayPass = std::function<size_t(RenderContext&)>;
  void set_overlay(OverlayPass pass) { overlay_ = std::move(pass); }

  // Writes the last presented frame as PNG (a frame is drawn now if none was).
  bool save_screenshot(const std::string& path);
  // Keep every frame's picture for a screenshot (read before present).
  void set_keep_frames(bool on) { keep_frames_ = on; }

  Display& display() { return *display_; }
  TextureCache& textures() { return *textures_; }
  TextRenderer& text() { return *text_; }
  // The renderers drawn in the last frame, in drawing order (tests).
  size_t drawn_last_frame() const { return drawn_; }

 private:
  void connect_input();
  void draw_world(RenderContext& ctx);
  RenderContext context(const Camera* main_camera);

  World& world_;
  std::shared_ptr<Display> display_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextRenderer> text_;
  bool keep_frames_ = false;
  bool frame_drawn_ = false;
  bool input_connected_ = false;
  size_t drawn_ = 0;
  OverlayPass overlay_;
  std::vector<Renderer*> order_;  // reused between frames
  // Sorting layer names already reported as unknown: one line per name while this system
  // draws, however many renderers carry the name.
  std::set<std::string> unknown_layers_reported_;
};

}  // namespace gc
