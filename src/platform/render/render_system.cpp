/*
 * Runs the drawing of a frame and owns the texture and text caches that drawing uses. Each frame,
 * frame_begin() ties the input system to the display and sets the cursor, then render() builds a
 * RenderContext from the main camera and passes it by reference through the world pass and the
 * overlay. Both passes share that context and add to drawn_. The frame is ended on the display
 * first, then in the text and texture caches.
 */
#include "platform/render/render_system.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/render/renderer.hpp"

namespace gc {

RenderSystem::RenderSystem(World& world, std::shared_ptr<Display> display, bool keep_frames)
    : world_(world), display_(std::move(display)), keep_frames_(keep_frames) {
  textures_ = std::make_unique<TextureCache>(display_->renderer());
  text_ = std::make_unique<TextRenderer>(display_->renderer());
  set_screen_size(world_, display_->logical_width(), display_->logical_height());
}

RenderSystem::~RenderSystem() {
  // Textures belong to the display's renderer: free them while it still exists.
  text_.reset();
  textures_.reset();
}

void RenderSystem::connect_input() {
  Input* in = world_.system<Input>();
  // Input may not be there yet, so this is tried again each frame until it is. The flag then stops
  // a second listener from being added.
  if (!in || input_connected_) return;
  input_connected_ = true;
  // The mapping holds its own shared_ptr, so the display stays alive as long as input can call it.
  std::shared_ptr<Display> display = display_;
  in->set_window_to_logical([display](Vec2 p) { return display->window_to_logical(p); });
  in->set_screen_to_world([](Vec2 p) { return logical_to_world(p); });
  // The size event only comes on a change, so the starting size has to be passed by hand.
  int w = 0, h = 0;
  display_->window_size(w, h);
  in->set_window_size(w, h);
  in->add_event_listener([in](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      in->set_window_size(e.window.data1, e.window.data2);
    }
  });
}

void RenderSystem::frame_begin() {
  connect_input();
  if (Input* in = world_.system<Input>()) display_->set_cursor_visible(in->cursor_visible());
}

RenderContext RenderSystem::context(const Camera* cam) {
  RenderContext ctx;
  ctx.renderer = display_->renderer();
  ctx.textures = textures_.get();
  ctx.text = text_.get();
  ctx.surface = display_->surface();
  ctx.width = display_->logical_width();
  ctx.height = display_->logical_height();
  // With no camera, the scale value comes from the height: 216 / 13.5 = 16.
  if (cam)
    ctx.view = cam->view(ctx.width, ctx.height);
  else
    ctx.view = View{{0, 0}, ctx.height / 13.5f, ctx.width, ctx.height};
  return ctx;
}

void RenderSystem::draw_world(RenderContext& ctx) {
  order_.clear();
  for (Renderer* r : world_.find_components<Renderer>()) {
    if (!r->enabled()) continue;
    if (r->drawn_in_overlay()) continue;
    order_.push_back(r);
  }
  struct Key {
    int layer, order;
  };
  std::vector<std::pair<Key, Renderer*>> keyed;
  keyed.reserve(order_.size());
  for (Renderer* r : order_) {
    // insert().second is true only the first time a name goes in, which limits the warning to one
    // per name.
    if (!r->layer_known() && unknown_layers_reported_.insert(r->sorting_layer).second)
      log_warning("Sorting layer: " + r->sorting_layer + " not found, drawn as Default");
    keyed.push_back({{r->layer_index(), r->sorting_order}, r});
  }
  // Stable: equal keys keep creation order, so a frame never flickers between two orders.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // The layer decides first: layer 2 with order 5 is drawn before layer 3 with order 0.
    return a.first.layer != b.first.layer ? a.first.layer < b.first.layer : a.first.order < b.first.order;
  });
  for (auto& [key, r] : keyed) r->draw(ctx);
  drawn_ = keyed.size();
}

void RenderSystem::render() {
  Camera* cam = Camera::main_camera();
  RenderContext ctx = context(cam);
  display_->begin_frame(cam ? cam->background : Color{0, 0, 0, 1});
  draw_world(ctx);
  // draw_world() has just assigned drawn_, so the overlay's count must be added after it.
  if (overlay_) drawn_ += overlay_(ctx);
  display_->end_frame(keep_frames_);
  text_->end_frame();
  textures_->end_frame();
  frame_drawn_ = true;
}

bool RenderSystem::save_screenshot(const std::string& path) {
  // With frames not kept there may be no picture to write. keep_frames_ stays on after this, so
  // later frames are captured too.
  if (!frame_drawn_ || display_->captured().empty()) {
    keep_frames_ = true;
    render();
  }
  return write_png_rgb(path, display_->captured(), display_->captured_width(), display_->captured_height());
}

}  // namespace gc
