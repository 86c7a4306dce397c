#pragma once
// The game's calls into the input, rendering and UI modules (the avatar's, the aim's, the
// minimap's, the timer's, the summary's), gathered in one place so each component reads as
// game rules and the engine side can change without touching them.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace platform_links {

// ---- rendering and UI -----------------------------------------------------------------
void set_label(gc::GameObject* label, const std::string& text);
std::string label_text(const gc::GameObject* label);
void set_sorting_order(gc::GameObject* sprite, int order);
int sorting_order(const gc::GameObject* sprite);
void set_flip_y(gc::GameObject* sprite, bool flipped);
bool flip_y(const gc::GameObject* sprite);
void set_image_color(gc::GameObject* image, gc::Color color);
gc::Color image_color(const gc::GameObject* image);
void set_canvas_enabled(gc::GameObject* canvas, bool on);
// "SEED N" for the run being played (the number --seed takes back), "" before the first run.
std::string run_seed_text();

// ---- input ----------------------------------------------------------------------------
float axis_raw(const std::string& axis);
bool space_down();
gc::Vec2 mouse_world();
bool touch_mode();
void hide_cursor();
void show_cursor();

}  // namespace platform_links
