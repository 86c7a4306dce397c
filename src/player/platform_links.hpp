#pragma once
// The avatar's, the aim's and the minimap's calls into engine modules (rendering, UI,
// animation, physics, audio, settings), gathered in one place so each component reads as
// game rules and the engine side can change without touching them.
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace links {

// ---- settings store -------------------------------------------------------------------
float store_float(const std::string& key, float def);
void store_set_float(const std::string& key, float value);

// ---- rendering and UI -----------------------------------------------------------------
void set_label(gc::GameObject* label, const std::string& text);
std::string label_text(const gc::GameObject* label);
void set_sorting_order(gc::GameObject* sprite, int order);
int sorting_order(const gc::GameObject* sprite);
void set_flip_y(gc::GameObject* sprite, bool flipped);
bool flip_y(const gc::GameObject* sprite);
void set_image_color(gc::GameObject* image, gc::Color color);
gc::Color image_color(const gc::GameObject* image);
void play_emitter(gc::GameObject* emitter);
void set_canvas_enabled(gc::GameObject* canvas, bool on);

// ---- animation ------------------------------------------------------------------------
void set_anim_float(gc::GameObject* animated, const std::string& name, float value);
float anim_float(const gc::GameObject* animated, const std::string& name);

// ---- input ----------------------------------------------------------------------------
float axis_raw(const std::string& axis);
bool space_down();
gc::Vec2 mouse_world();
bool touch_mode();
void hide_cursor();
// The on-screen joystick's horizontal and vertical values (zero when released or missing).
gc::Vec2 joystick_value(const gc::GameObject* joystick);

// ---- physics --------------------------------------------------------------------------
// Moves the object's body to its position + delta during the physics step.
void move_body_by(gc::GameObject* body, gc::Vec2 delta);
// Tags of every collider on the ray, in the order the query returns them.
std::vector<std::string> ray_tags(gc::Vec2 origin, gc::Vec2 dir, float length);
// Objects whose colliders on the layers overlap a circle or an axis-aligned box.
std::vector<gc::GameObject*> overlap_circle(gc::Vec2 centre, float radius, uint32_t layers);
std::vector<gc::GameObject*> overlap_box(gc::Vec2 centre, gc::Vec2 size, uint32_t layers);

// ---- audio ----------------------------------------------------------------------------
void play_sound(const std::string& name);

}  // namespace links
